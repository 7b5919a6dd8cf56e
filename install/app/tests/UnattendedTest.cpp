// Unattended installation end to end: install.exe started with its switches on a fixture disc, the
// sample disc's real packages and the setup stand-in run for real, and the exit code, the registry,
// the log and every top-level window of the disc's programs watched from outside.
#include "install/app/tests/FixtureDisc.h"
#include "install/app/tests/InstallerTempFolder.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <atomic>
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
    std::string record; // the AP.INI value
    std::string quiet;  // its QUIET form
    int size = 10;
};

class Unattended : public testing::Test {
  protected:
    Unattended()
        : m_disc(std::string("unattended-") + testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_model(m_disc.Models().front()) {}

    std::string Key(const std::string& name) const { return m_disc.RegistryRoot() + "\\" + name; }
    bool Exists(const std::string& name) const { return registryKeyExists(HKEY_CURRENT_USER, Key(name)); }

    // The stand-in, creating the key of its own name.
    std::string Stub(const char* disc, const char* mode, const char* restart, const std::string& name,
                     const std::string& more = "/SHOW=200") const {
        return std::string(disc) + ",%4\\" + Key(name) + "," + mode + "," + restart + "," + kStub + ",/KEY=\"HKCU\\" +
               Key(name) + "\" " + more;
    }

    // The first model's standard list becomes these applications, the custom list the same; its
    // scanner is connected and its driver installed.
    void UseApplications(const std::vector<App>& apps) {
        const std::string folder = m_disc.ModelFolder(m_model);
        std::string option;
        for (const App& app : apps) {
            deleteRegistryTree(HKEY_CURRENT_USER, Key(app.name));
            option += (option.empty() ? "" : ",") + app.name;
            m_disc.SetApIni(m_model, "APPLICATION", app.name.c_str(), app.record.c_str());
            m_disc.SetApIni(m_model, "APPLICATION", (app.name + " SIZES").c_str(), std::to_string(app.size).c_str());
            m_disc.SetApIni(m_model, "APPLICATION", (app.name + " QUIET").c_str(),
                            app.quiet.empty() ? nullptr : app.quiet.c_str());
            m_disc.SetText("English", "STANDARD", app.name.c_str(), ("$06," + app.name + ",Installs it").c_str(),
                           folder);
            m_disc.SetText("English", "CUSTOM", app.name.c_str(), ("$06,0," + app.name + ",Installs it").c_str(),
                           folder);
        }
        m_disc.SetText("English", "STANDARD", "OPTION", option.c_str(), folder);
        m_disc.SetText("English", "CUSTOM", "OPTION", option.c_str(), folder);
        m_disc.ConnectScanner(m_model);
        writeRegistryDword(HKEY_CURRENT_USER, m_disc.DeviceKey(m_model), "INSTALLED", 1);
    }

    // Runs the installer with these switches until it ends; its exit code, or STILL_ACTIVE.
    DWORD Run(const std::string& arguments, unsigned timeoutMs = 60000) {
        ChildProcess installer;
        if (!m_disc.StartInstaller(installer, arguments))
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

    FixtureDisc m_disc;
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
    RemoveRealPackages(m_disc);
    // The NSIS installer (run mode 0, it broadcasts its end) and the Windows Installer package on
    // disc 2 (run mode 1) as the sample disc has them; the stand-in in both modes, quiet by its form.
    UseApplications({{"SCANVIEW", SampleRecord(m_disc, m_model, "SCANVIEW"), "", 60},
                     {"PDFMAKER", SampleRecord(m_disc, m_model, "PDFMAKER"), "", 45},
                     {"NOTIFYING", Stub("1", "0", "0", "NOTIFYING", "/NOTIFY /SHOW=300"), "/QUIET"},
                     {"WAITED", Stub("2", "1", "0", "WAITED", "/SHOW=300"), "/QUIET"}});
    WindowWatch watch(m_disc.Root());
    EXPECT_EQ(Run("/quiet"), 0u);
    EXPECT_EQ(watch.Stop(), std::set<std::string>{}); // not the installer's, not a setup's
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Veltra\\ScanView", "INSTALLED"), 1u);
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Veltra\\PdfMaker", "INSTALLED"), 1u);
    EXPECT_TRUE(Exists("NOTIFYING"));
    EXPECT_TRUE(Exists("WAITED"));
    EXPECT_TRUE(LogHas({"unattended: /quiet", "run SCANVIEW", "its completion message came",
                        "disc prompt \"Please insert disc 2 and click OK.\" not shown (unattended run): the setup "
                        "program is there, the record runs",
                        "run PDFMAKER", "its process ended with exit code 0", "/SHOW=300 /QUIET, run mode 0",
                        "/SHOW=300 /QUIET, run mode 1"}));
    EXPECT_EQ(LastLogLine().substr(LastLogLine().find("] ") + 2),
              "install.exe ends, exit code 0: every chosen record is installed (4)");
    RemoveRealPackages(m_disc);
}
