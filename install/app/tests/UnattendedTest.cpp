// Unattended installation end to end: install.exe started with its switches on a fixture disc, the
// sample disc's real packages and the setup stand-in run for real, and the exit code, the registry,
// the log and every top-level window of the disc's programs watched from outside.
#include "install/app/tests/FixtureDisc.h"
#include "install/app/tests/InstallerTempFolder.h"
#include "install/app/tests/ThrowawayPrefix.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Registry.h"
#include "testsupport/WindowSearch.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <ddeml.h>
#include <psapi.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {

constexpr const char* kStub = "Apps\\PhotoDesk\\Setup.exe";

// Every visible top-level window that a program of the disc shows while the object lives.
class WindowWatch {
  public:
    explicit WindowWatch(const std::string& discRoot) : m_root(discRoot) {
        for (char& c : m_root)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        m_thread = std::thread([this] {
            while (!m_stop) {
                EnumWindows(&WindowWatch::Look, reinterpret_cast<LPARAM>(this));
                Sleep(10);
            }
        });
    }
    ~WindowWatch() { Stop(); }
    // "install.exe: Title" for each window seen.
    std::set<std::string> Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_seen;
    }

  private:
    static BOOL CALLBACK Look(HWND window, LPARAM self) {
        auto* watch = reinterpret_cast<WindowWatch*>(self);
        if (!IsWindowVisible(window))
            return TRUE;
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
        if (!process)
            return TRUE;
        char image[MAX_PATH] = {};
        GetModuleFileNameExA(process, nullptr, image, sizeof image);
        CloseHandle(process);
        std::string path = image;
        for (char& c : path)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (path.compare(0, watch->m_root.size(), watch->m_root) == 0) {
            char title[256] = {};
            GetWindowTextA(window, title, sizeof title);
            watch->m_seen.insert(path.substr(watch->m_root.size()) + ": " + title);
        }
        return TRUE;
    }

    std::string m_root;
    std::set<std::string> m_seen;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

struct App {
    std::string name;
    std::string record;     // the AP.INI value
    std::string quiet = {}; // its QUIET form
    int size = 10;
};

class Unattended : public testing::Test {
  public:
    Unattended() { Fresh(""); }

    // A new copy of the sample disc. Each copy has a name of its own: Wine's profile cache of this
    // process would take a fresh copy of the same name for the file it has cached.
    void Fresh(const std::string& suffix) {
        m_copy.reset();
        m_copy = std::make_unique<FixtureDisc>(std::string("unattended-") +
                                               testing::UnitTest::GetInstance()->current_test_info()->name() +
                                               suffix);
        m_model = m_copy->Models().front();
    }

    FixtureDisc& Disc() const { return *m_copy; }
    std::string Key(const std::string& name) const { return Disc().RegistryRoot() + "\\" + name; }
    bool Exists(const std::string& name) const { return registryKeyExists(HKEY_CURRENT_USER, Key(name)); }

    // The stand-in, creating the key of its own name.
    std::string Stub(const char* disc, const char* mode, const char* restart, const std::string& name,
                     const std::string& more = "/SHOW=200") const {
        return std::string(disc) + ",%4\\" + Key(name) + "," + mode + "," + restart + "," + kStub +
               ",/KEY=\"HKCU\\" + Key(name) + "\" " + more;
    }

    // The first model's standard list becomes these applications, the custom list the same; its
    // scanner is connected and its driver installed.
    void UseApplications(const std::vector<App>& apps) {
        const std::string folder = Disc().ModelFolder(m_model);
        std::string option;
        for (const App& app : apps) {
            deleteRegistryTree(HKEY_CURRENT_USER, Key(app.name));
            option += (option.empty() ? "" : ",") + app.name;
            Disc().SetApIni(m_model, "APPLICATION", app.name.c_str(), app.record.c_str());
            Disc().SetApIni(m_model, "APPLICATION", (app.name + " SIZES").c_str(),
                            std::to_string(app.size).c_str());
            Disc().SetApIni(m_model, "APPLICATION", (app.name + " QUIET").c_str(),
                            app.quiet.empty() ? nullptr : app.quiet.c_str());
            Disc().SetText("English", "STANDARD", app.name.c_str(),
                           ("$06," + app.name + ",Installs it").c_str(), folder);
            Disc().SetText("English", "CUSTOM", app.name.c_str(),
                           ("$06,0," + app.name + ",Installs it").c_str(), folder);
        }
        Disc().SetText("English", "STANDARD", "OPTION", option.c_str(), folder);
        Disc().SetText("English", "CUSTOM", "OPTION", option.c_str(), folder);
        Disc().ConnectScanner(m_model);
        writeRegistryDword(HKEY_CURRENT_USER, Disc().DeviceKey(m_model), "INSTALLED", 1);
    }

    // Runs the installer with these switches until it ends; its exit code, or STILL_ACTIVE.
    DWORD Run(const std::string& arguments, unsigned timeoutMs = 60000) {
        ChildProcess installer;
        if (!Disc().StartInstaller(installer, arguments))
            return STILL_ACTIVE;
        if (!installer.waitForExit(timeoutMs))
            return STILL_ACTIVE;
        return installer.exitCode();
    }

    // Whether the log holds these lines' texts in this order.
    ::testing::AssertionResult LogHas(const std::vector<std::string>& events) const {
        const std::string log = m_temp.LogText();
        size_t at = 0;
        for (const std::string& event : events) {
            const size_t found = log.find(event, at);
            if (found == std::string::npos)
                return ::testing::AssertionFailure() << "no \"" << event << "\" (in this order) in\n" << log;
            at = found + event.size();
        }
        return ::testing::AssertionSuccess();
    }
    std::string LastLogLine() const {
        const std::string log = m_temp.LogText();
        const size_t end = log.rfind("\r\n");
        const size_t begin = end == std::string::npos ? std::string::npos : log.rfind("\r\n", end - 1);
        return begin == std::string::npos ? log : log.substr(begin + 2, end - begin - 2);
    }

    std::unique_ptr<FixtureDisc> m_copy;
    std::string m_model;
    InstallerTempFolder m_temp;
};

// The sample disc's real packages, removed before and after.
void RemoveRealPackages(const FixtureDisc& disc) {
    ChildProcess msiexec;
    if (msiexec.start(commandLine({"msiexec.exe", "/x", disc.Path("Apps\\PdfMaker\\Setup.msi"), "/qn"})))
        msiexec.waitForExit(60000);
    for (const char* key : {"Software\\Veltra\\ScanView", "Software\\Veltra\\PdfMaker"})
        deleteRegistryTree(HKEY_LOCAL_MACHINE, key);
}

std::string SampleRecord(const FixtureDisc& disc, const std::string& model, const char* name) {
    char value[1024] = {};
    GetPrivateProfileStringA("APPLICATION", name, "", value, sizeof value,
                             disc.Path(disc.ModelFolder(model) + "\\AP.INI").c_str());
    return value;
}

} // namespace

TEST_F(Unattended, AQuietStandardInstallRunsEveryRecordWithoutAWindowAndEndsWithZero) {
    RemoveRealPackages(Disc());
    // The NSIS installer (run mode 0, it broadcasts its end) and the Windows Installer package on
    // disc 2 (run mode 1) as the sample disc has them; the stand-in in both modes, quiet by its form.
    // The system's own boxes are off, for the installer and, by inheritance, its setups.
    UseApplications({{"SCANVIEW", SampleRecord(Disc(), m_model, "SCANVIEW"), "", 60},
                     {"PDFMAKER", SampleRecord(Disc(), m_model, "PDFMAKER"), "", 45},
                     {"NOTIFYING", Stub("1", "0", "0", "NOTIFYING", "/NOTIFY /SHOW=300"), "/QUIET"},
                     {"WAITED", Stub("2", "1", "0", "WAITED", "/SHOW=300"), "/QUIET"}});
    WindowWatch watch(Disc().Root());
    EXPECT_EQ(Run("/quiet"), 0u);
    EXPECT_EQ(watch.Stop(), std::set<std::string>{}); // not the installer's, not a setup's
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Veltra\\ScanView", "INSTALLED"), 1u);
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Veltra\\PdfMaker", "INSTALLED"), 1u);
    EXPECT_TRUE(Exists("NOTIFYING"));
    EXPECT_TRUE(Exists("WAITED"));
    EXPECT_TRUE(
        LogHas({"unattended: /quiet; system error boxes off (error mode 0x8003)", "run SCANVIEW",
                "its completion message came",
                "disc prompt \"Please insert disc 2 and click OK.\" not shown (unattended run): the setup "
                "program is there, the record runs",
                "run PDFMAKER", "its process ended with exit code 0", "/SHOW=300 /QUIET, run mode 0",
                "/SHOW=300 /QUIET, run mode 1"}));
    EXPECT_EQ(LastLogLine().substr(LastLogLine().find("] ") + 2),
              "install.exe ends, exit code 0: every chosen record is installed (4)");
    RemoveRealPackages(Disc());
}

// Each way a run can end, with the code a deployment tool reads, what was installed and the log's
// reason. A bad switch or value runs nothing; a failed record does not stop the others.
TEST_F(Unattended, TheExitCodeSaysHowTheRunEnded) {
    const std::string good = "GOOD";
    const struct {
        const char* what;
        std::function<std::vector<App>(Unattended&)> apps;
        std::function<void(Unattended&)> more; // besides the applications
        std::string arguments;
        DWORD code;
        std::vector<std::string> installed, notInstalled;
        std::string event;
        bool setupsDoTheirJob = true; // so /plan can tell the code beforehand
    } cases[] = {
        {"a record asking for a restart",
         [](Unattended& t) {
             return std::vector<App>{{"REBOOTING", t.Stub("1", "1", "1", "REBOOTING"), "/QUIET"}};
         },
         nullptr,
         "/quiet",
         3010,
         {"REBOOTING"},
         {},
         "exit code 3010: every chosen record is installed; a restart is needed and was not done"},
        {"not enough space",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         nullptr,
         "/quiet /folder=Q:\\Nowhere",
         112,
         {},
         {"GOOD"},
         "exit code 112: 0 MB free, 10 MB needed in Q:\\Nowhere"},
        {"an installed check that fails",
         [](Unattended& t) {
             return std::vector<App>{
                 {"FAILING", t.Stub("1", "1", "0", "FAILING", "/KEY=\"HKCU\\" + t.Key("ELSE") + "\""),
                  "/QUIET"},
                 {"GOOD", t.Stub("1", "1", "0", "GOOD"), "/QUIET"}};
         },
         nullptr,
         "/quiet",
         1603,
         {"GOOD", "ELSE"},
         {"FAILING"},
         "exit code 1603: 1 of 2 records is not installed afterwards",
         false},
        {"a record on a disc that is not there",
         [](Unattended& t) {
             return std::vector<App>{
                 {"ELSEWHERE", "2,%4\\" + t.Key("ELSEWHERE") + ",1,0,Apps\\Elsewhere\\Setup.exe,/S"},
                 {"GOOD", t.Stub("1", "1", "0", "GOOD"), "/QUIET"}};
         },
         nullptr,
         "/quiet",
         1603,
         {"GOOD"},
         {"ELSEWHERE"},
         "Apps\\Elsewhere\\Setup.exe is not there, the record is skipped"},
        // Its folder is not on the disc: the path is not found. The shell shows no box of its own.
        {"a setup that cannot start",
         [](Unattended& t) {
             return std::vector<App>{
                 {"MISSING", "1,%4\\" + t.Key("MISSING") + ",1,0,Apps\\Missing\\Setup.exe,/S"},
                 {"GOOD", t.Stub("1", "1", "0", "GOOD"), "/QUIET"}};
         },
         nullptr,
         "/quiet",
         1603,
         {"GOOD"},
         {"MISSING"},
         "run MISSING: the shell could not start it: error 3 ("},
        {"records the check refuses",
         [](Unattended& t) {
             return std::vector<App>{
                 {"SHORT", "1"}, {"COMMAS", ",,,,,"}, {"GOOD", t.Stub("1", "1", "0", "GOOD"), "/QUIET"}};
         },
         nullptr,
         "/quiet",
         1603,
         {"GOOD"},
         {},
         "exit code 1603: 2 of 3 records are not installed afterwards"},
        {"an unknown switch",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         nullptr,
         "/quiet /silent",
         87,
         {},
         {"GOOD"},
         "exit code 87: unknown switch /silent"},
        {"/apps naming no application of the list",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         nullptr,
         "/quiet /type=custom /apps=good,NOSUCH",
         87,
         {},
         {"GOOD"},
         "exit code 87: the application NOSUCH is not in the custom list (GOOD)"},
        {"/apps instead of the list's ticks",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD"), "/QUIET"},
                                     {"UNTICKED", t.Stub("1", "1", "0", "UNTICKED"), "/QUIET"}};
         },
         nullptr,
         "/quiet /type=custom /apps=good",
         0,
         {"GOOD"},
         {"UNTICKED"},
         "exit code 0: every chosen record is installed (1)"},
        {"two scanners without /model",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         [](Unattended& t) { t.Disc().ConnectScanner(t.Disc().Models()[1]); },
         "/quiet",
         1,
         {},
         {"GOOD"},
         "exit code 1: several scanners found ("},
        {"two scanners with /model",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD"), "/QUIET"}};
         },
         [](Unattended& t) { t.Disc().ConnectScanner(t.Disc().Models()[1]); },
         "/quiet /model=",
         0,
         {"GOOD"},
         {},
         "models: "},
        {"/lang naming no language of the disc",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         nullptr,
         "/quiet /lang=1049",
         87,
         {},
         {"GOOD"},
         "exit code 87: the language 1049 is not on the disc (Model.ini [SCANNER NOT FOUND])"},
        {"a plan where a real run would stop",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         [](Unattended& t) { t.Disc().ConnectScanner(t.Disc().Models()[1]); },
         "/plan",
         0,
         {},
         {"GOOD"},
         "plan: a real run would end with exit code 1: several scanners found ("},
        // The list's names find their lines in any case, as the profile calls find keys; the log
        // names the row as the list spells it.
        {"/apps naming an application of a mixed-case list",
         [](Unattended& t) {
             return std::vector<App>{{"PhotoDesk", t.Stub("1", "1", "0", "PhotoDesk"), "/QUIET"},
                                     {"ScanView", t.Stub("1", "1", "0", "ScanView"), "/QUIET"}};
         },
         nullptr,
         "/quiet /type=custom /apps=photodesk",
         0,
         {"PhotoDesk"},
         {"ScanView"},
         "run PhotoDesk: "},
        {"a mixed-case standard list",
         [](Unattended& t) {
             return std::vector<App>{{"PhotoDesk", t.Stub("1", "1", "0", "PhotoDesk"), "/QUIET"},
                                     {"scanview", t.Stub("1", "1", "0", "scanview"), "/QUIET"}};
         },
         nullptr,
         "/quiet",
         0,
         {"PhotoDesk", "scanview"},
         {},
         "exit code 0: every chosen record is installed (2)"},
        {"a relative /folder",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         nullptr,
         "/quiet /folder=Scanner",
         87,
         {},
         {"GOOD"},
         "exit code 87: the folder \"Scanner\" is no full path"},
        // The setup would read \" as a quote of the folder.
        {"a /folder with a closing backslash",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD", "/DIR=\"%3\"")}};
         },
         nullptr,
         "/plan \"/folder=C:\\Scanner Deploy\\\"",
         0,
         {},
         {"GOOD"},
         "/DIR=\"C:\\Scanner Deploy\", disc 1"},
        {"/model naming no model of the disc",
         [](Unattended& t) {
             return std::vector<App>{{"GOOD", t.Stub("1", "1", "0", "GOOD")}};
         },
         nullptr,
         "/quiet /model=SD9999",
         87,
         {},
         {"GOOD"},
         "exit code 87: the model SD9999 is not on the disc"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh("-" + std::to_string(index++));
        UseApplications(c.apps(*this));
        if (c.more)
            c.more(*this);
        std::string arguments = c.arguments;
        if (arguments.back() == '=')
            arguments += m_model; // the model whose lists these are
        EXPECT_EQ(Run(arguments), c.code);
        for (const std::string& name : c.installed)
            EXPECT_TRUE(Exists(name)) << name;
        for (const std::string& name : c.notInstalled)
            EXPECT_FALSE(Exists(name)) << name;
        EXPECT_TRUE(LogHas({c.event}));
        EXPECT_EQ(m_temp.LogText().find("completion screen"), std::string::npos);
        DeleteFileA(m_temp.Log().c_str());
        if (!c.setupsDoTheirJob || arguments.compare(0, 6, "/quiet") != 0)
            continue;

        // The plan on the same machine, before the run: the code it predicts is the run's.
        Fresh("-" + std::to_string(index++));
        UseApplications(c.apps(*this));
        if (c.more)
            c.more(*this);
        const DWORD planCode = Run("/plan" + arguments.substr(6));
        const std::string log = m_temp.LogText();
        const std::string said = "would end with exit code ";
        const size_t at = log.find(said);
        const DWORD predicted = planCode != 0 || at == std::string::npos
                                    ? planCode
                                    : static_cast<DWORD>(std::stoul(log.substr(at + said.size())));
        EXPECT_EQ(predicted, c.code) << log;
        DeleteFileA(m_temp.Log().c_str());
    }
}

// A refused switch ends the run with 87 and its reason in the log the deployment named, without a
// window, whether /quiet stands before or after it; a log that cannot be opened gives way to the
// default one, which says why first.
TEST_F(Unattended, ARefusedSwitchEndsQuietlyWhereverQuietStands) {
    UseApplications({{"GOOD", Stub("1", "1", "0", "GOOD")}});
    const std::string named = m_temp.Log() + ".deploy";
    const std::string unopenable = Disc().Path("No Such Folder\\deploy.log");
    const struct {
        std::string arguments;
        std::string log; // the file the run's lines go to
        std::vector<std::string> events;
    } cases[] = {
        {"/silent /quiet", m_temp.Log(), {"exit code 87: unknown switch /silent"}},
        {"/quiet /silent", m_temp.Log(), {"exit code 87: unknown switch /silent"}},
        {"/type=full /quiet \"/log=" + named + "\"",
         named,
         {"unattended: /quiet", "box \"Setup\": \"unknown install type",
          "exit code 87: unknown install type \"full\""}},
        {"/silent \"/log=" + unopenable + "\" /plan",
         m_temp.Log(),
         {"] the log file " + unopenable + " cannot be opened, error 3 (",
          "): the log is written to " + m_temp.Log() + " instead\r\n", "unattended: /plan",
          "exit code 87: unknown switch /silent"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        DeleteFileA(m_temp.Log().c_str());
        DeleteFileA(named.c_str());
        WindowWatch watch(Disc().Root());
        EXPECT_EQ(Run(c.arguments), 87u);
        EXPECT_EQ(watch.Stop(), std::set<std::string>{});
        EXPECT_FALSE(Exists("GOOD"));
        std::ifstream file(c.log, std::ios::binary);
        const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t at = 0;
        for (const std::string& event : c.events) {
            at = log.find(event, at);
            ASSERT_NE(at, std::string::npos) << "no \"" << event << "\" (in this order) in\n" << log;
        }
        if (c.log != m_temp.Log()) {
            EXPECT_EQ(m_temp.LogText(), "");
        }
        // The reason opens the fallback file.
        if (c.arguments.find(unopenable) != std::string::npos) {
            EXPECT_LT(log.find("the log file "), log.find("\r\n"));
        }
    }
    DeleteFileA(named.c_str());
}

// The plan says what a run would do, record by record, and changes nothing: no setup runs and no
// key is written, also where a run would create the device keys (a command line that names no model)
// or record the chosen model's.
TEST_F(Unattended, APlanRunsNothingAndWritesNoKey) {
    UseApplications({{"PLANNED", Stub("2", "0", "1", "PLANNED"), "/QUIET", 20},
                     {"PRESENT", Stub("1", "1", "0", "PRESENT"), "/QUIET", 30}});
    writeRegistryString(HKEY_CURRENT_USER, Key("PRESENT"), "", "");
    for (const std::string& model : Disc().Models())
        deleteRegistryTree(HKEY_CURRENT_USER, Disc().DeviceKey(model));

    EXPECT_EQ(Run("/plan /model=" + m_model + " somethingelse"), 0u);
    EXPECT_FALSE(Exists("PLANNED"));
    for (const std::string& model : Disc().Models())
        EXPECT_FALSE(Disc().ScannerRecorded(model)) << model;
    const std::string program = "\"" + Disc().Root() + kStub + "\" /KEY=\"HKCU\\";
    EXPECT_TRUE(
        LogHas({"plan: model " + m_model + ", language 1033, list STANDARD, installation folder ",
                "plan: PLANNED: would run; " + program + Key("PLANNED") +
                    "\" /SHOW=200 /QUIET, disc 2, run mode 0 (wait for the completion message), asks for "
                    "a restart",
                "plan: PRESENT: installed already, skipped; ", "driver: would run; ",
                ", disc 1, run mode 1 (wait for its process)", " MB needed, ",
                // PLANNED and the driver ask for a restart.
                "a real run would end with exit code 3010 if every setup it starts does its job",
                "install.exe ends, exit code 0: the plan is written; nothing was run"}));
}

// On Windows 7 without a scanner the driver installer runs with its quiet switches and the
// installer starts again with this run's switches; the first process waits for it and ends with its
// code, since the deployment tool watches the process it started. The log tells the two apart. A
// renamed copy (on a share, say) starts itself again, not an Install.exe that is not there.
TEST_F(Unattended, TheDriverRestartGoesOnUnattendedAndTheFirstProcessEndsWithItsCode) {
    for (const std::string program : {"install.exe", "Scanner Setup.exe"}) {
        SCOPED_TRACE(program);
        Fresh("-" + program.substr(0, 7));
        DeleteFileA(m_temp.Log().c_str());
        if (program != "install.exe") {
            ASSERT_TRUE(MoveFileA(Disc().Path("install.exe").c_str(), Disc().Path(program).c_str()));
        }
        const std::vector<std::string> models = Disc().Models();
        for (size_t i = 1; i < models.size(); ++i)
            Disc().SetModelIni("MODEL", models[i].c_str(), nullptr);
        WritePrivateProfileStringA("DPINST", "SHOW", "300", Disc().Path("DPInst.ini").c_str());
        WritePrivateProfileStringA("DPINST", "EXITCODE", "0", Disc().Path("DPInst.ini").c_str());
        UseApplications({{"GOOD", Stub("1", "1", "0", "GOOD"), "/QUIET"}});
        const std::string device = Disc().DeviceKey(m_model);
        deleteRegistryTree(HKEY_CURRENT_USER, device);
        Disc().SetApIni(
            m_model, "DEVICE", "INSTALL",
            ("1,%4\\" + device + ",1,0," + kStub + ",/KEY=\"HKCU\\" + device + "\" /INSTALLED /SHOW=200")
                .c_str());
        Disc().SetApIni(m_model, "DEVICE", "QUIET", "/QUIET");

        WindowWatch watch(Disc().Root());
        ChildProcess installer;
        ASSERT_TRUE(installer.start(
            quoteArgument(Disc().Path(program)) + " /QUIET \"/log=" + m_temp.Log() + "\"", Disc().Root()));
        ASSERT_TRUE(installer.waitForExit(90000));
        EXPECT_EQ(installer.exitCode(), 0u);
        EXPECT_EQ(watch.Stop(), std::set<std::string>{});
        EXPECT_TRUE(Exists("GOOD"));
        EXPECT_EQ(readRegistryDword(HKEY_CURRENT_USER, device, "INSTALLED"), 1u);
        EXPECT_TRUE(LogHas({"dpinst64.exe /q /se ended with exit code 0", "starting the installer again (",
                            "\\" + program + ") with /quiet \"/log=" + m_temp.Log() + "\"",
                            "unattended: /quiet \"/log=", "run GOOD", "install.exe ends, exit code 0",
                            "install.exe ends, exit code 0: the installer started again after the driver "
                            "installation ended so"}));
        // Two processes, each line with its own id.
        std::set<std::string> ids;
        const std::string log = m_temp.LogText();
        for (size_t begin = 0, end; (end = log.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
            const std::string line = log.substr(begin, end - begin);
            const size_t open = line.find(" [");
            ids.insert(open == std::string::npos ? "" : line.substr(open + 2, line.find(']') - open - 2));
        }
        EXPECT_EQ(ids.size(), 2u) << log;
    }
}

// A program already running that the shell hands a document to, by DDE as Explorer does: no
// process is started, and only its completion message ends the wait.
class HandingOverProgram {
  public:
    HandingOverProgram() {
        m_thread = std::thread([this] {
            DdeInitializeA(&m_instance, &HandingOverProgram::Callback,
                           APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0);
            m_service = DdeCreateStringHandleA(m_instance, kService, CP_WINANSI);
            m_topic = DdeCreateStringHandleA(m_instance, "System", CP_WINANSI);
            DdeNameService(m_instance, m_service, nullptr, DNS_REGISTER);
            m_threadId = GetCurrentThreadId();
            MSG msg;
            while (GetMessageA(&msg, nullptr, 0, 0) > 0)
                DispatchMessageA(&msg);
            DdeNameService(m_instance, m_service, nullptr, DNS_UNREGISTER);
            DdeFreeStringHandle(m_instance, m_service);
            DdeFreeStringHandle(m_instance, m_topic);
            DdeUninitialize(m_instance);
        });
        waitUntil([this] { return m_threadId != 0; }, 5000);
        // The document type, opened through the running program (the command is never used then).
        const std::string shell = std::string(kClass) + "\\shell\\open\\";
        writeRegistryString(HKEY_CLASSES_ROOT, kExtension, "", kClass);
        writeRegistryString(HKEY_CLASSES_ROOT, shell + "command", "", "notepad.exe \"%1\"");
        writeRegistryString(HKEY_CLASSES_ROOT, shell + "ddeexec", "", "[open(\"%1\")]");
        writeRegistryString(HKEY_CLASSES_ROOT, shell + "ddeexec\\application", "", kService);
        writeRegistryString(HKEY_CLASSES_ROOT, shell + "ddeexec\\topic", "", "System");
    }
    ~HandingOverProgram() {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
        deleteRegistryTree(HKEY_CLASSES_ROOT, kExtension);
        deleteRegistryTree(HKEY_CLASSES_ROOT, kClass);
    }
    static constexpr const char* kExtension = ".unattendedjob";
    bool Opened() const { return s_opened != 0; }

  private:
    static constexpr const char* kService = "UnattendedTestProgram";
    static constexpr const char* kClass = "UnattendedTest.Job";
    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
        if (type == XTYP_CONNECT)
            return reinterpret_cast<HDDEDATA>(TRUE);
        if (type == XTYP_EXECUTE) {
            s_opened = 1;
            return reinterpret_cast<HDDEDATA>(DDE_FACK);
        }
        return nullptr;
    }
    static inline std::atomic<int> s_opened{0};
    DWORD m_instance = 0;
    HSZ m_service = nullptr, m_topic = nullptr;
    std::atomic<DWORD> m_threadId{0};
    std::thread m_thread;
};

// The wait for a record handed to a running program is logged as it begins, with the limit after
// which an unattended run gives it up; the program's completion message ends it. The message is
// let through the filter that Windows puts between integrity levels.
TEST_F(Unattended, AModeZeroRecordOpenedByARunningProgramIsLoggedAtOnceAndEndsByItsMessage) {
    HandingOverProgram program;
    const std::string document = std::string("Apps\\Handed\\Job") + HandingOverProgram::kExtension;
    CreateDirectoryA(Disc().Path("Apps\\Handed").c_str(), nullptr);
    CloseHandle(
        CreateFileA(Disc().Path(document).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    UseApplications({{"HANDED", "1,%4\\" + Key("HANDED") + ",0,0," + document + ","}});
    const std::string waiting =
        "run HANDED: the shell handed it to a running program; waiting for its completion message for at "
        "most 15 minutes";

    ChildProcess installer;
    ASSERT_TRUE(Disc().StartInstaller(installer, "/quiet"));
    const bool logged = waitUntil([&] { return m_temp.LogText().find(waiting) != std::string::npos; }, 30000);
    EXPECT_TRUE(logged) << m_temp.LogText();
    EXPECT_TRUE(program.Opened());
    writeRegistryString(HKEY_CURRENT_USER, Key("HANDED"), "", "");
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("KestrixInstallation"), 0, 0);
    ASSERT_TRUE(installer.waitForExit(30000));
    EXPECT_EQ(installer.exitCode(), 0u);
    EXPECT_TRUE(LogHas({"run HANDED: its completion message is let through the message filter to its window "
                        "(ChangeWindowMessageFilterEx)",
                        waiting, "run HANDED: its completion message came",
                        "install.exe ends, exit code 0: every chosen record is installed (1)"}));
}

// "/?" shows the switches in a box, as Windows programs without a console do; with /quiet nothing.
TEST_F(Unattended, UsageInABoxUnlessQuiet) {
    ChildProcess installer;
    ASSERT_TRUE(Disc().StartInstaller(installer, "/?"));
    HWND box = waitForMessageBox({"Setup", "", installer.id()});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box).substr(0, 27), "install [switches] [model]\n");
    EXPECT_NE(messageBoxText(box).find("/quiet\tinstall without any window"), std::string::npos);
    pressMessageBoxButton(box, IDOK);
    ASSERT_TRUE(installer.waitForExit());
    EXPECT_EQ(installer.exitCode(), 0u);

    WindowWatch watch(Disc().Root());
    EXPECT_EQ(Run("/? /quiet"), 0u);
    EXPECT_EQ(watch.Stop(), std::set<std::string>{});
    EXPECT_TRUE(
        LogHas({"box \"Setup\": \"install [switches] [model]", "not shown (quiet run); taken as OK"}));
    EXPECT_EQ(LastLogLine().substr(LastLogLine().find("] ") + 2),
              "install.exe ends, exit code 0: the switches were shown (/?); nothing was run");
}

// /restart asks Windows to restart at the end when a record asks for it. A request that Windows
// takes could end the session of the prefix, so the cases run in a throwaway prefix. Under Wine the
// request of an unattended run (InitiateSystemShutdownEx) restarts nothing; what is seen is the code
// and the log.
TEST(UnattendedRestart, RestartsInAThrowawayPrefixOnly) {
    if (InThrowawayPrefix())
        GTEST_SKIP() << "the throwaway prefix's own run";
    std::string report;
    EXPECT_TRUE(RunInThrowawayPrefix("UnattendedRestartThrowaway.*", report)) << report;
    EXPECT_NE(report.find("tests=\"2\""), std::string::npos) << report;
}

class UnattendedRestartThrowaway : public Unattended {};

TEST_F(UnattendedRestartThrowaway, RestartRequestedOnceEverythingIsInstalled) {
    if (!InThrowawayPrefix())
        GTEST_SKIP() << "run by UnattendedRestart.RestartsInAThrowawayPrefixOnly";
    UseApplications({{"REBOOTING", Stub("1", "1", "1", "REBOOTING"), "/QUIET"}});
    EXPECT_EQ(Run("/quiet /restart", 30000), 1641u);
    EXPECT_TRUE(Exists("REBOOTING"));
    EXPECT_TRUE(LogHas({"restart: asking Windows for a planned restart (application installation)"}));
    EXPECT_EQ(LastLogLine().substr(LastLogLine().find("] ") + 2),
              "install.exe ends, exit code 1641: every chosen record is installed; a restart was started");
}

// A deployment account without the shutdown privilege: Windows refuses the request, and the
// restart is still needed. The privilege goes from this process's token, which the installer
// inherits; this is the last case of the throwaway run.
TEST_F(UnattendedRestartThrowaway, ARefusedRestartLeavesItNeeded) {
    if (!InThrowawayPrefix())
        GTEST_SKIP() << "run by UnattendedRestart.RestartsInAThrowawayPrefixOnly";
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
    TOKEN_PRIVILEGES removed{};
    removed.PrivilegeCount = 1;
    removed.Privileges[0].Attributes = SE_PRIVILEGE_REMOVED;
    ASSERT_TRUE(LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &removed.Privileges[0].Luid));
    ASSERT_TRUE(AdjustTokenPrivileges(token, FALSE, &removed, 0, nullptr, nullptr));
    CloseHandle(token);
    UseApplications({{"REBOOTING", Stub("1", "1", "1", "REBOOTING"), "/QUIET"}});
    EXPECT_EQ(Run("/quiet /restart", 30000), 3010u);
    EXPECT_TRUE(Exists("REBOOTING"));
    EXPECT_TRUE(LogHas({"restart: Windows refused the request, error 1314 ("}));
    EXPECT_EQ(
        LastLogLine().substr(LastLogLine().find("] ") + 2),
        "install.exe ends, exit code 3010: every chosen record is installed; a restart is needed and was "
        "not done");
}
