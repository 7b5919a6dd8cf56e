// The installation runner end to end: install.exe on a fixture disc, its standard selection screen
// driven from this process, the setup programs of the records run for real (the stand-in, the NSIS
// installer, the Windows Installer package), and the registry, the screen's state, its rows'
// pictures and the boxes it shows checked from outside.
#include "install/app/tests/FixtureDisc.h"
#include "install/app/tests/InstallerTempFolder.h"
#include "install/app/tests/MenuLanguage.h"
#include "install/app/tests/ThrowawayPrefix.h"
#include "install/res/ResourceIds.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Pointer.h"
#include "testsupport/Registry.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <string>
#include <vector>

using namespace testsupport;

namespace {

constexpr int kFirstRowId = 8193;
constexpr const char* kStub = "Apps\\PhotoDesk\\Setup.exe";

void SaveArtifact(HWND window, const std::string& name) {
    Sleep(300); // a window that just appeared may still be painting
    CreateDirectoryA("artifacts", nullptr);
    saveWindowPng(window, "artifacts\\" + name + ".png");
}

// A visible top-level window of the process (any process for 0) that has a control of that id.
HWND WaitForScreenWith(DWORD processId, int controlId, unsigned timeoutMs = 20000) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            WindowQuery query;
            query.processId = processId;
            query.className = "#32770";
            for (HWND window : findTopLevelWindows(query))
                if (findControl(window, controlId) && !findControl(window, messageBoxTextId))
                    return (found = window) != nullptr;
            return false;
        },
        timeoutMs);
    return found;
}

// The running process that this one started (the first the system lists), opened to wait for it
// and read its times; nullptr when there is none.
HANDLE OpenChildProcess(DWORD parentId) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return nullptr;
    HANDLE child = nullptr;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && !child; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parentId)
            child = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    CloseHandle(snapshot);
    return child;
}

ULONGLONG ExitTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return (static_cast<ULONGLONG>(exited.dwHighDateTime) << 32) | exited.dwLowDateTime;
}

// Whether the row draws that check picture (a BMP of the disc) at its top left.
bool ShowsCheckPicture(HWND row, const std::string& bmpPath) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, bmpPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    std::vector<RGBQUAD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, info.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bitmap);

    // A setup's window that came up late, or a box still closing, may lie over it for a moment, and
    // a row that has just changed is painted on the installer's next turn.
    waitUntil([&] { return uncovered(row) && !GetUpdateRect(row, nullptr, FALSE); });
    const RgbImage shown = captureClientArea(row);
    if (!shown.contains(info.bmWidth - 1, info.bmHeight - 1))
        return false;
    size_t matching = 0;
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) {
            const RGBQUAD& p = pixels[static_cast<size_t>(y) * info.bmWidth + x];
            const Rgb s = shown.at(x, y);
            matching += abs(s.r - p.rgbRed) <= 8 && abs(s.g - p.rgbGreen) <= 8 && abs(s.b - p.rgbBlue) <= 8;
        }
    return matching * 100 >= pixels.size() * 95;
}

struct App {
    std::string name;
    std::string record; // the AP.INI value
    int size = 10;
};

class Runner : public testing::Test {
  protected:
    // Each test has a disc copy of its own name: Wine's profile cache of this process would take a
    // fresh copy with the same name and times for the file it has cached. The pointer goes to the
    // screen's corner, away from every screen: over a row it would show that row's hover look.
    Runner()
        : m_disc(std::string("runner-") + testing::UnitTest::GetInstance()->current_test_info()->name()) {
        parkPointer();
    }
    ~Runner() override {
        if (m_foreignInstaller) {
            TerminateProcess(m_foreignInstaller, 1);
            CloseHandle(m_foreignInstaller);
        }
    }

    // The registry key of an application of this test (under HKEY_CURRENT_USER).
    std::string Key(const std::string& name) const { return m_disc.RegistryRoot() + "\\" + name; }

    // A record of the setup stand-in that names the key of app and creates the key of writes.
    std::string StubRecord(const char* disc, const char* mode, const char* restart, const std::string& app,
                           const std::string& writes, const std::string& more = "/SHOW=300") const {
        return std::string(disc) + ",%4\\" + Key(app) + "," + mode + "," + restart + "," + kStub +
               ",/KEY=\"HKCU\\" + Key(writes) + "\" " + more;
    }

    // The standard list (or the custom one) of the disc's first model becomes these applications
    // (English texts); the other list goes, so the main menu opens the screen directly; the driver is
    // installed.
    // No key of theirs (name, name + "Setup") exists yet.
    void UseApplications(const std::vector<App>& apps, const std::string& language = "English",
                         const char* listSection = "STANDARD") {
        const std::string model = m_disc.Models().front();
        m_modelFolder = m_disc.ModelFolder(model);
        std::string option;
        for (const App& app : apps) {
            deleteRegistryTree(HKEY_CURRENT_USER, Key(app.name));
            deleteRegistryTree(HKEY_CURRENT_USER, Key(app.name + "Setup"));
            option += (option.empty() ? "" : ",") + app.name;
            m_disc.SetApIni(model, "APPLICATION", app.name.c_str(), app.record.c_str());
            m_disc.SetApIni(model, "APPLICATION", (app.name + " SIZES").c_str(),
                            std::to_string(app.size).c_str());
            m_disc.SetText(language, listSection, app.name.c_str(),
                           ("$06," + app.name + ",Installs " + app.name).c_str(), m_modelFolder);
        }
        // The one list the disc then has: the main menu opens its screen directly.
        const bool custom = std::string(listSection) == "CUSTOM";
        m_disc.SetText(language, "STANDARD", "OPTION", custom ? "" : option.c_str(), m_modelFolder);
        m_disc.SetText(language, "CUSTOM", "OPTION", custom ? option.c_str() : "", m_modelFolder);
        m_disc.ConnectScanner(model);
        writeRegistryDword(HKEY_CURRENT_USER, m_disc.DeviceKey(model), "INSTALLED", 1);
    }

    // Starts the installer and opens the standard selection screen from the main menu.
    // With a Unix locale (LC_ALL) the installer is started through the Unix side, so that Wine gives
    // it that locale's code page and user language.
    // arguments: the installer's command line (a model key skips the detection).
    bool OpenSelection(const char* locale = nullptr, const std::string& arguments = {}) {
        if (locale) {
            if (!m_installer.start(commandLine({"/usr/bin/env", std::string("LC_ALL=") + locale,
                                                "/usr/bin/wine", m_disc.Path("install.exe")}),
                                   m_disc.Root()))
                return false;
            m_menu = WaitForScreenWith(0, IDC_MAIN_INSTALL_SOFTWARE);
            if (!m_menu)
                return false;
            m_foreignInstallerId = windowProcessId(m_menu);
            m_foreignInstaller = OpenProcess(PROCESS_TERMINATE, FALSE, m_foreignInstallerId);
        } else {
            if (!m_disc.StartInstaller(m_installer, arguments))
                return false;
            m_menu = WaitForScreenWith(ProcessId(), IDC_MAIN_INSTALL_SOFTWARE);
            if (!m_menu)
                return false;
        }
        pressButton(findControl(m_menu, IDC_MAIN_INSTALL_SOFTWARE));
        // The selection screen, or first the choice of type when the disc has both lists.
        bool typeChosen = false;
        waitUntil(
            [&] {
                if (!typeChosen)
                    if (HWND types = WaitForScreenWith(ProcessId(), IDC_TYPE_HOVER_TEXT, 0))
                        typeChosen = pressButton(findControl(types, IDC_TYPE_STANDARD));
                return (m_screen = WaitForScreenWith(ProcessId(), IDC_SELECT_INSTALL, 0)) != nullptr;
            },
            20000);
        return m_screen != nullptr && waitUntil([&] { return IsWindowVisible(m_screen) != FALSE; });
    }

    void Install() { pressButton(findControl(m_screen, IDC_SELECT_INSTALL)); }

    bool Running() const { return IsIconic(m_screen) && !IsWindowEnabled(m_screen); }
    bool Back() const {
        return IsWindowVisible(m_screen) && !IsIconic(m_screen) && IsWindowEnabled(m_screen);
    }
    // Back for good: between two records the screen is back for a moment only, so it must stay so
    // for a second (then it has painted, too).
    bool WaitUntilBack(unsigned timeoutMs = 20000) const {
        const DWORD start = GetTickCount();
        DWORD backSince = 0;
        while (GetTickCount() - start < timeoutMs) {
            const bool back = Back() && !findMessageBox({"", "", ProcessId()});
            if (!back)
                backSince = 0;
            else if (!backSince)
                backSince = GetTickCount();
            else if (GetTickCount() - backSince >= 1000)
                return true;
            Sleep(50);
        }
        return false;
    }

    HWND Row(int index) const { return findControl(m_screen, kFirstRowId + index); }
    bool Greyed(int index, const std::string& language = "English") const {
        return ShowsCheckPicture(Row(index),
                                 m_disc.LanguageFolder(language, m_modelFolder) + "StandardInstall.bmp");
    }
    bool Chosen(int index, const std::string& language = "English") const {
        return ShowsCheckPicture(Row(index),
                                 m_disc.LanguageFolder(language, m_modelFolder) + "MustInstall.bmp");
    }
    // Whether the row shows that check picture of the English folder.
    bool Shows(int index, const char* picture) const {
        return ShowsCheckPicture(Row(index), m_disc.LanguageFolder("English", m_modelFolder) + picture);
    }
    bool Exists(const std::string& name) const { return registryKeyExists(HKEY_CURRENT_USER, Key(name)); }
    void Create(const std::string& name) const { writeRegistryString(HKEY_CURRENT_USER, Key(name), "", ""); }

    DWORD ProcessId() const { return m_foreignInstallerId ? m_foreignInstallerId : m_installer.id(); }
    HWND WaitForBox(unsigned timeoutMs = 20000) const {
        return waitForMessageBox({"", "", ProcessId()}, timeoutMs);
    }

    FixtureDisc m_disc;
    std::string m_modelFolder; // of the first model, whose configuration the installer loads
    ChildProcess m_installer;
    HWND m_menu = nullptr;
    HWND m_screen = nullptr;
    // An installer started through the Unix side (for another locale): ended by its process id.
    HANDLE m_foreignInstaller = nullptr;
    DWORD m_foreignInstallerId = 0;
};

class Discs : public Runner {};

TEST_F(Discs, ThePromptComesBeforeEachChangeOfDiscAndCancelSkipsOnlyTheRun) {
    const struct {
        const char* discs[3];
        // Per record: the prompt's disc before it ("" for none) and whether it is answered OK.
        const char* prompt[3];
        bool ok[3];
    } sequences[] = {
        {{"1", "1", "2"}, {"", "", "2"}, {true, true, true}},
        {{"2", "2", "1"}, {"2", "", "1"}, {false, true, true}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(std::string(sequence.discs[0]) + sequence.discs[1] + sequence.discs[2]);
        // Each record's own key is created beforehand: its installed check greys it, whether or
        // not its setup (which creates a key of its own) ran.
        std::vector<App> apps;
        for (int i = 0; i < 3; ++i) {
            const std::string name = "APP" + std::to_string(i);
            apps.push_back({name, StubRecord(sequence.discs[i], "1", "0", name, name + "Setup")});
        }
        UseApplications(apps);
        ASSERT_TRUE(OpenSelection());
        for (int i = 0; i < 3; ++i)
            Create(apps[i].name);

        Install();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            if (*sequence.prompt[i]) {
                HWND box = WaitForBox();
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(messageBoxText(box),
                          std::string("Please insert disc ") + sequence.prompt[i] + " and click OK.");
                EXPECT_EQ(messageBoxCaption(box), windowText(m_screen));
                EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Question);
                // The records before it have run (or been skipped), this one has not.
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(Exists(apps[j].name + "Setup"), j < i && sequence.ok[j]) << j;
                pressMessageBoxButton(box, sequence.ok[i] ? IDOK : IDCANCEL);
            }
            if (sequence.ok[i]) {
                ASSERT_TRUE(waitUntil([&] { return Exists(apps[i].name + "Setup"); }, 20000));
            }
        }
        ASSERT_TRUE(WaitUntilBack());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Exists(apps[i].name + "Setup"), sequence.ok[i]) << i;
            EXPECT_TRUE(Greyed(i)) << i;
        }
        m_installer.kill();
    }
}

TEST_F(Discs, APromptTextWithoutItsPlaceholderIsReportedAtEveryRecordWhichThenDoesNotRun) {
    UseApplications({{"ONE", StubRecord("1", "1", "0", "ONE", "ONESetup")},
                     {"TWO", StubRecord("2", "1", "0", "TWO", "TWOSetup")}});
    m_disc.SetText("English", "SOFTWARE", "CHANGCD", "Insert the other disc.", m_modelFolder);
    ASSERT_TRUE(OpenSelection());
    Create("TWO"); // installed by other means: its check still runs

    Install();
    for (int i = 0; i < 2; ++i) {
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(messageBoxText(box), "[SOFTWARE] ChangCD error");
        EXPECT_EQ(messageBoxCaption(box), "Error");
        EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Error);
        pressMessageBoxButton(box, IDOK);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    }
    ASSERT_TRUE(WaitUntilBack());
    EXPECT_FALSE(Exists("ONESetup"));
    EXPECT_FALSE(Exists("TWOSetup"));
    EXPECT_TRUE(Chosen(0));
    EXPECT_TRUE(Greyed(1));
}

TEST_F(Discs, RecordsThatCannotBeRunAreRefusedBeforeAnyPromptAndTheRunGoesOn) {
    const std::string program = std::string(",1,0,") + kStub + ",/S";
    const struct {
        const char* name;
        std::string record;
        const char* fault;
    } refused[] = {
        {"NODISC", ",%4\\" + Key("NODISC") + program, "names no disc number"},
        {"LETTER", "A,%4\\" + Key("LETTER") + program, "names no disc number"},
        {"SHORT", "1", "has fewer than five fields"},
        {"COMMAS", ",,,,,", "names no disc number"},
        {"NOPROGRAM", "1,%4\\" + Key("NOPROGRAM") + ",1,0, ,/S", "names no setup program"},
    };
    InstallerTempFolder temp;
    std::vector<App> apps;
    for (const auto& r : refused)
        apps.push_back({r.name, r.record});
    apps.push_back({"GOOD", StubRecord("1", "1", "0", "GOOD", "GOOD")});
    UseApplications(apps);
    ASSERT_TRUE(OpenSelection());

    Install();
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        const std::string text =
            std::string("[APPLICATION]") + r.name + " cannot be run: its record in ap.ini " + r.fault;
        EXPECT_EQ(messageBoxText(box), text);
        pressMessageBoxButton(box, IDOK);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
        EXPECT_NE(temp.LogText().find(std::string("run ") + r.name + ": " + text), std::string::npos);
    }
    ASSERT_TRUE(WaitUntilBack());
    EXPECT_TRUE(Exists("GOOD"));
    for (size_t i = 0; i < apps.size(); ++i)
        EXPECT_EQ(Greyed(static_cast<int>(i)), i + 1 == apps.size()) << i;
}

class Modes : public Runner {};

TEST_F(Modes, ModeZeroWaitsForTheCompletionMessageWhereverItComesFrom) {
    enum class End { Broadcast, PostedWithOtherParameters, SentToTheScreen, MainMenuExit };
    const struct {
        const char* what;
        End end;
    } cases[] = {{"broadcast by the setup", End::Broadcast},
                 {"posted to the screen with (0, 5)", End::PostedWithOtherParameters},
                 {"sent to the screen with (1, 0)", End::SentToTheScreen},
                 {"main menu's exit, declined", End::MainMenuExit}};
    const UINT message = RegisterWindowMessageA("KestrixInstallation");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool notifies = c.end == End::Broadcast;
        // The setup writes the row's key just before it would broadcast; one that never signals
        // keeps running for a minute.
        UseApplications({{"ZERO", StubRecord("1", "0", "0", "ZERO", "ZERO",
                                             notifies ? "/NOTIFY /SHOW=4000" : "/SHOW=60000")}});
        ASSERT_TRUE(OpenSelection());
        Install();
        ASSERT_TRUE(waitUntil([&] { return Running(); }));
        // A setup that outlives the wait shows its window first: one that came up after the screen
        // is back would lie over it.
        if (!notifies) {
            ASSERT_NE(waitForTopLevelWindow({"Setup", "", 0}, 20000), nullptr);
        }
        Sleep(1500);
        EXPECT_TRUE(Running()); // nothing but the message ends the wait
        const DWORD signalled = GetTickCount();
        if (c.end == End::PostedWithOtherParameters) {
            PostMessageA(m_screen, message, 0, 5);
        } else if (c.end == End::SentToTheScreen) {
            SendMessageA(m_screen, message, 1, 0);
        } else if (c.end == End::MainMenuExit) {
            PostMessageA(m_menu, WM_COMMAND, IDC_MAIN_EXIT, 0);
            HWND question = WaitForBox();
            ASSERT_NE(question, nullptr);
            pressMessageBoxButton(question, IDCANCEL);
        }
        ASSERT_TRUE(WaitUntilBack());
        if (notifies) {
            EXPECT_TRUE(Exists("ZERO"));
            EXPECT_TRUE(Greyed(0));
        } else {
            // Back after the 600 ms in which further messages are dropped, the setup still running.
            EXPECT_LT(GetTickCount() - signalled, 5000u);
            EXPECT_FALSE(Exists("ZERO"));
            EXPECT_TRUE(Chosen(0));
        }
        m_installer.kill();
    }
}

TEST_F(Modes, ModeZeroAlsoEndsWhenTheSetupAndEveryProcessItStartedEndedWithoutTheMessage) {
    const struct {
        const char* what;
        const char* options;
        bool installs;        // the setup writes the row's key
        DWORD runningAtLeast; // milliseconds the screen must stay minimised
        const char* end;      // how the log says the wait ended
    } cases[] = {
        {"it crashes", "/NOTIFY /SHOW=500 /CRASH", false, 0,
         "its process and every process it started ended without its completion message"},
        {"it never signals", "/SHOW=500", true, 0,
         "its process and every process it started ended without its completion message"},
        // The parent ends at once; its child's message, long after the grace time, ends the wait.
        {"it hands over to a child that signals later", "/HANDOVER /NOTIFY /SHOW=9000", true, 4500,
         "its completion message came"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallerTempFolder temp;
        UseApplications({{"ZERO", StubRecord("1", "0", "0", "ZERO", "ZERO", c.options)}});
        ASSERT_TRUE(OpenSelection());
        Install();
        ASSERT_TRUE(waitUntil([&] { return Running(); }));
        if (c.runningAtLeast) {
            Sleep(c.runningAtLeast);
            EXPECT_TRUE(Running());
            EXPECT_FALSE(Exists("ZERO"));
        }
        ASSERT_TRUE(WaitUntilBack(30000));
        EXPECT_EQ(Exists("ZERO"), c.installs);
        EXPECT_EQ(Greyed(0), c.installs);
        EXPECT_NE(temp.LogText().find(std::string("run ZERO: ") + c.end), std::string::npos)
            << temp.LogText();
        m_installer.kill();
    }
}

TEST_F(Modes, AConfirmedExitStartsNothingMoreAndEndsTheInstallerOnceTheRunningWaitIsOver) {
    const struct {
        const char* what;
        const char* mode;
        const char* options;
        bool setupEndsFirst; // the installer ends only after the setup's process
    } cases[] = {{"mode 0, a setup that never signals", "0", "/SHOW=60000", false},
                 {"mode 1", "1", "/SHOW=4000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The second record would prompt for disc 2 and ask for a restart.
        UseApplications({{"FIRST", StubRecord("1", c.mode, "0", "FIRST", "FIRST", c.options)},
                         {"SECOND", StubRecord("2", "1", "1", "SECOND", "SECOND", "/SHOW=100")}});
        ASSERT_TRUE(OpenSelection());
        Install();
        ASSERT_TRUE(waitUntil([&] { return Running(); }));
        PostMessageA(m_menu, WM_COMMAND, IDC_MAIN_EXIT, 0);
        HWND question = WaitForBox();
        ASSERT_NE(question, nullptr);
        HANDLE setup = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (setup = OpenChildProcess(m_installer.id())) != nullptr; }));
        pressMessageBoxButton(question, IDOK);
        // A disc prompt or a completion screen would keep it.
        EXPECT_TRUE(m_installer.waitForExit(20000));
        if (c.setupEndsFirst) {
            EXPECT_EQ(WaitForSingleObject(setup, 0), WAIT_OBJECT_0);
            EXPECT_LE(ExitTime(setup), ExitTime(m_installer.handle()));
        }
        CloseHandle(setup);
        EXPECT_EQ(Exists("FIRST"), c.setupEndsFirst);
        EXPECT_FALSE(Exists("SECOND"));
        m_installer.kill();
    }
}

TEST_F(Modes, TheScreensMayGoWhileAModeZeroSetupRuns) {
    InstallerTempFolder temp;
    // Freed memory is overwritten, so that a read of the gone rows shows.
    SetEnvironmentVariableA("WINEDEBUG", "warn+heap");
    UseApplications({{"ZERO", StubRecord("1", "0", "0", "ZERO", "ZERO", "/NOTIFY /SHOW=4000")}});
    const bool opened = OpenSelection();
    SetEnvironmentVariableA("WINEDEBUG", "-all");
    ASSERT_TRUE(opened);
    Install();
    ASSERT_TRUE(waitUntil([&] { return Running(); }));

    // A change of language on the (hidden) main menu destroys the other screens.
    ASSERT_TRUE(ChooseMenuLanguage(m_menu, 1031));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(m_screen); }));

    // Once the setup has told its end, the new main menu comes.
    HWND menu = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            menu = WaitForScreenWith(ProcessId(), IDC_MAIN_INSTALL_SOFTWARE, 0);
            return menu && menu != m_menu && IsWindowVisible(menu);
        },
        30000));
    EXPECT_TRUE(m_installer.running());
    EXPECT_NE(temp.LogText().find("run ZERO: its completion message came"), std::string::npos)
        << temp.LogText();
}

TEST_F(Modes, ModeOneWaitsForTheProcessModeTwoStartsNothingAndAFailedStartIsReported) {
    UseApplications({
        {"LONG", StubRecord("1", "1", "0", "LONG", "LONG", "/SHOW=3000")},
        {"NEVER", StubRecord("1", "2", "0", "NEVER", "NEVERSetup")},
        {"MISSING", "1,%4\\" + Key("MISSING") + ",1,0,Apps\\Missing\\Setup.exe,/S"},
        {"OTHER", StubRecord("1", "1", "0", "OTHER", "OTHERSetup")},
    });
    ASSERT_TRUE(OpenSelection());
    Create("NEVER"); // both installed by other means after the screen was built
    Create("OTHER");

    Install();
    ASSERT_TRUE(waitUntil([&] { return Running(); }));
    // Minimised and disabled for as long as the setup runs, back at the front at its end.
    const DWORD started = GetTickCount();
    ASSERT_TRUE(waitUntil([&] { return !Running(); }, 20000));
    EXPECT_GE(GetTickCount() - started, 2500u);
    EXPECT_TRUE(Exists("LONG"));

    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    if (messageBoxCaption(box) != "ERROR") {
        // The shell's own report of the missing file comes first.
        pressMessageBoxButton(box, IDOK);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
        box = WaitForBox();
        ASSERT_NE(box, nullptr);
    }
    EXPECT_EQ(messageBoxText(box), "Execute can't run");
    EXPECT_EQ(messageBoxCaption(box), "ERROR");
    EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::None);
    pressMessageBoxButton(box, IDOK);

    ASSERT_TRUE(WaitUntilBack());
    EXPECT_EQ(GetForegroundWindow(), m_screen);
    EXPECT_FALSE(Exists("NEVERSetup"));
    EXPECT_TRUE(Exists("OTHERSetup"));
    const bool greyed[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Greyed(i), greyed[i]) << i;
}

TEST_F(Modes, FreeSpaceEqualToTheNeededSpaceIsRefused) {
    // No drive Q: free space 0 MB; applications of 0 MB and an installed driver need 0 MB.
    UseApplications({{"NOTHING", StubRecord("1", "1", "0", "NOTHING", "NOTHING"), 0}});
    m_disc.SetModelIni("INSTALL", "PATH", "Q:\\Veltra");
    ASSERT_TRUE(OpenSelection());
    // The failed query's figure is shown: "%8.1f" then the unit.
    EXPECT_TRUE(waitForWindowText(findControl(m_screen, IDC_SELECT_FREE), "Free space on drive Q:     0.0MB"))
        << windowText(findControl(m_screen, IDC_SELECT_FREE));
    Install();
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box),
              "There is not enough free space on the drive. Free some space or choose another folder.");
    EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Error);
    pressMessageBoxButton(box, IDOK);
    ASSERT_TRUE(WaitUntilBack());
    Sleep(1000);
    EXPECT_FALSE(Exists("NOTHING"));
}

TEST_F(Modes, EveryApplicationInstalledAlreadyIsSaid) {
    UseApplications({{"DONE", StubRecord("1", "1", "0", "DONE", "DONESetup")}});
    Create("DONE");
    ASSERT_TRUE(OpenSelection());
    Install();
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), "All applications are installed already.");
    EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Warning);
    pressMessageBoxButton(box, IDOK);
    ASSERT_TRUE(WaitUntilBack());
    EXPECT_FALSE(Exists("DONESetup"));
}

class Driver : public Runner {};

TEST_F(Driver, TheDriverRowRunsLastAndItsQuestionAndClosingMessagesEndToEnd) {
    enum class Record { Installs, LeavesInstalledUnset, Empty };
    const struct {
        const char* what;
        const char* list;
        bool driverInstalled;
        Record record;
        bool untickAll;      // the custom rows
        bool firstInstalled; // by other means, before the screen is built
        const char* box;     // "" for none
        int answer;
        bool driverRuns;
    } cases[] = {
        {"after the applications", "STANDARD", false, Record::Installs, false, false, "", 0, true},
        {"INSTALLED left unset keeps the row", "STANDARD", false, Record::LeavesInstalledUnset, false, false,
         "", 0, true},
        {"no record", "STANDARD", false, Record::Empty, false, false, "", 0, false},
        {"MESSAGE A answered OK", "CUSTOM", false, Record::Installs, true, false,
         "No application is selected. Do you want to install the scanner driver only?", IDOK, true},
        {"MESSAGE A answered Cancel", "CUSTOM", false, Record::Installs, true, false,
         "No application is selected. Do you want to install the scanner driver only?", IDCANCEL, false},
        {"MESSAGE B", "CUSTOM", true, Record::Installs, true, false, "Nothing is selected for installation.",
         IDOK, false},
        {"MESSAGE C", "CUSTOM", true, Record::Installs, true, true,
         "The other applications are installed already. Nothing is selected for installation.", IDOK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InstallerTempFolder temp;
        UseApplications({{"FIRST", StubRecord("1", "1", "0", "FIRST", "FIRST")},
                         {"SECOND", StubRecord("1", "1", "0", "SECOND", "SECOND")}},
                        "English", c.list);
        const std::string model = m_disc.Models().front();
        const std::string device = m_disc.DeviceKey(model);
        if (!c.driverInstalled)
            writeRegistryDword(HKEY_CURRENT_USER, device, "INSTALLED", 0);
        const std::string record = c.record == Record::Empty
                                       ? std::string()
                                       : "1,%4\\" + device + ",1,0," + kStub + ",/KEY=\"HKCU\\" + device +
                                             "\"" + (c.record == Record::Installs ? " /INSTALLED" : "") +
                                             " /TITLE=Driver /SHOW=300";
        m_disc.SetApIni(model, "DEVICE", "INSTALL", record.c_str());
        if (c.firstInstalled)
            Create("FIRST");
        // Without a driver record the scanner cannot be detected: the model is named.
        ASSERT_TRUE(OpenSelection(nullptr, c.record == Record::Empty ? model : std::string()));
        if (c.untickAll)
            for (int i = 0; i < 2; ++i)
                if (!c.firstInstalled || i > 0) {
                    ASSERT_TRUE(clickByMessages(Row(i)));
                    ASSERT_TRUE(waitUntil([&] { return Shows(i, "CustomFALSE.bmp"); }, 5000)) << i;
                }
        Install();
        // The screen is back before the installer has taken the click, too.
        ASSERT_TRUE(waitUntil([&] { return temp.LogText().find("install [") != std::string::npos; }));
        if (*c.box) {
            HWND box = WaitForBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(messageBoxText(box), c.box);
            pressMessageBoxButton(box, c.answer);
        }
        ASSERT_TRUE(WaitUntilBack());
        EXPECT_EQ(findMessageBox({"", "", ProcessId()}), nullptr);
        const std::string log = temp.LogText();
        const size_t driverRun = log.find("/TITLE=Driver /SHOW=300, run mode 1");
        EXPECT_EQ(driverRun != std::string::npos, c.driverRuns) << log;
        if (c.driverRuns && !c.untickAll) {
            const size_t applicationRun = log.find("run SECOND: ");
            EXPECT_LT(applicationRun, driverRun) << log; // the applications first
        }
        const bool driverInstalled = c.driverInstalled || (c.driverRuns && c.record == Record::Installs);
        EXPECT_EQ(readRegistryDword(HKEY_CURRENT_USER, device, "INSTALLED") == 1, driverInstalled);
        // The driver's row is greyed exactly when its INSTALLED value is set.
        const bool custom = std::string(c.list) == "CUSTOM";
        EXPECT_EQ(Shows(-1, custom ? "CustomGarayedout.bmp" : "StandardInstall.bmp"), driverInstalled);
        m_installer.kill();
    }
}

class Completion : public Runner {};

TEST_F(Completion, RestartRecordsShowTheCompletionScreenOnceAndLaterOrEscapeKeepTheInstaller) {
    const struct {
        const char* what;
        bool later;
    } cases[] = {{"restart later", true}, {"Escape", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseApplications({{"FIRST", StubRecord("1", "1", "1", "FIRST", "FIRST")},
                         {"PLAIN", StubRecord("1", "1", "0", "PLAIN", "PLAIN")},
                         {"SECOND", StubRecord("1", "1", "1", "SECOND", "SECOND")}});
        ASSERT_TRUE(OpenSelection());
        Install();
        HWND completion = WaitForScreenWith(m_installer.id(), IDC_COMPLETE_RESTART_LATER, 30000);
        ASSERT_NE(completion, nullptr);
        EXPECT_TRUE(Exists("FIRST") && Exists("PLAIN") && Exists("SECOND")); // after every row
        EXPECT_EQ(windowText(completion), "DocuFeed 60 Setup Complete");     // the first model
        if (c.later) {
            SaveArtifact(completion, "runner-completion-English");
            pressButton(findControl(completion, IDC_COMPLETE_RESTART_LATER));
            pressButton(findControl(completion, IDC_COMPLETE_OK));
        } else {
            PostMessageA(completion, WM_COMMAND, IDCANCEL, 0);
        }
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(completion); }));
        ASSERT_TRUE(WaitUntilBack());
        Sleep(1000);
        EXPECT_EQ(WaitForScreenWith(m_installer.id(), IDC_COMPLETE_RESTART_LATER, 0), nullptr); // once
        EXPECT_TRUE(m_installer.running());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Greyed(i)) << i;
        m_installer.kill();
    }
}

TEST_F(Completion, PromptAndCompletionScreenInEachLanguage) {
    const struct {
        const char* locale;
        const char* language;
        const char* prompt; // empty: not readable in this test's code page
    } languages[] = {{"en_US.UTF-8", "English", "Please insert disc 2 and click OK."},
                     {"de_DE.UTF-8", "German", "Bitte legen Sie CD 2 ein und klicken Sie auf OK."},
                     {"ja_JP.UTF-8", "Japanese", ""}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        // On the second disc, starting nothing, installed by other means, asking for a restart.
        UseApplications({{"DISCTWO", StubRecord("2", "2", "1", "DISCTWO", "DISCTWO")}}, l.language);
        ASSERT_TRUE(OpenSelection(l.locale));
        Create("DISCTWO");
        Install();
        HWND prompt = WaitForBox();
        ASSERT_NE(prompt, nullptr);
        if (*l.prompt) {
            EXPECT_EQ(messageBoxText(prompt), l.prompt);
        }
        SaveArtifact(prompt, std::string("runner-disc-prompt-") + l.language);
        pressMessageBoxButton(prompt, IDOK);
        HWND completion = WaitForScreenWith(ProcessId(), IDC_COMPLETE_RESTART_LATER);
        ASSERT_NE(completion, nullptr);
        SaveArtifact(completion, std::string("runner-completion-screen-") + l.language);
        PostMessageA(completion, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitUntilBack());
        EXPECT_TRUE(Greyed(0, l.language));
        TerminateProcess(m_foreignInstaller, 0);
        CloseHandle(m_foreignInstaller);
        m_foreignInstaller = nullptr;
        m_installer.kill();
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(m_screen); }));
    }
}

// Restart now asks Windows to restart, which is tried in a throwaway prefix only: there a witness
// window of the session must go once OK is pressed.
TEST(RestartNow, EndsTheSessionOfAThrowawayPrefixOnly) {
    if (InThrowawayPrefix())
        GTEST_SKIP() << "the throwaway prefix's own run";
    std::string report;
    EXPECT_TRUE(RunInThrowawayPrefix("RestartNowThrowaway.*", report)) << report;
    EXPECT_NE(report.find("tests=\"1\""), std::string::npos) << report;
}

class RestartNowThrowaway : public Runner {};

TEST_F(RestartNowThrowaway, OkWithRestartNowEndsTheSession) {
    if (!InThrowawayPrefix())
        GTEST_SKIP() << "run by RestartNow.EndsTheSessionOfAThrowawayPrefixOnly";
    UseApplications({{"REBOOTING", StubRecord("1", "2", "1", "REBOOTING", "REBOOTING")}});
    ASSERT_TRUE(OpenSelection());
    Create("REBOOTING");  // installed by other means: the record starts nothing but asks for a restart
    ChildProcess witness; // a program with a window, which it keeps for a minute
    ASSERT_TRUE(witness.start(commandLine({m_disc.Path(kStub), "/SHOW=60000"})));
    ASSERT_TRUE(waitUntil([&] { return !findTopLevelWindows({"", "", witness.id()}).empty(); }, 20000));
    Install();
    HWND completion = WaitForScreenWith(ProcessId(), IDC_COMPLETE_RESTART_LATER, 30000);
    ASSERT_NE(completion, nullptr);
    Sleep(1000);
    EXPECT_TRUE(witness.running());
    EXPECT_EQ(SendMessageA(findControl(completion, IDC_COMPLETE_RESTART_NOW), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    pressButton(findControl(completion, IDC_COMPLETE_OK));
    EXPECT_TRUE(witness.waitForExit(20000));
    EXPECT_TRUE(m_installer.waitForExit(20000));
}

class RealPackages : public Runner {
  protected:
    RealPackages() { Remove(); }
    ~RealPackages() override { Remove(); }
    // Neither package installed: the Windows Installer's product removed, both keys gone.
    void Remove() {
        ChildProcess msiexec;
        if (msiexec.start(
                commandLine({"msiexec.exe", "/x", m_disc.Path("Apps\\PdfMaker\\Setup.msi"), "/qn"})))
            msiexec.waitForExit(60000);
        for (const char* key : {"Software\\Veltra\\ScanView", "Software\\Veltra\\PdfMaker"})
            deleteRegistryTree(HKEY_LOCAL_MACHINE, key);
    }
};

TEST_F(RealPackages, TheNsisInstallerAndTheWindowsInstallerPackageInstallAndTheirRowsGrey) {
    // The sample disc's records: the NSIS installer in run mode 0 (it broadcasts its end), the
    // package opened by the shell in run mode 1, on the second disc.
    const std::string model = m_disc.Models().front();
    const std::vector<App> apps = {{"SCANVIEW", "", 60}, {"PDFMAKER", "", 45}};
    std::vector<App> records = apps;
    for (App& app : records) {
        char value[1024] = {};
        GetPrivateProfileStringA("APPLICATION", app.name.c_str(), "", value, sizeof value,
                                 m_disc.Path(m_disc.ModelFolder(model) + "\\AP.INI").c_str());
        app.record = value;
        ASSERT_FALSE(app.record.empty()) << app.name;
    }
    UseApplications(records);
    ASSERT_TRUE(OpenSelection());
    EXPECT_TRUE(waitUntil([&] { return Chosen(0) && Chosen(1); }));
    Install();
    HWND prompt = WaitForBox(60000);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(messageBoxText(prompt), "Please insert disc 2 and click OK.");
    EXPECT_TRUE(registryKeyExists(HKEY_LOCAL_MACHINE, "Software\\Veltra\\ScanView")); // before the prompt
    pressMessageBoxButton(prompt, IDOK);
    ASSERT_TRUE(WaitUntilBack(60000));
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Veltra\\ScanView", "INSTALLED"), 1u);
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, "Software\\Veltra\\PdfMaker", "INSTALLED"), 1u);
    EXPECT_TRUE(Greyed(0));
    EXPECT_TRUE(Greyed(1));
    SaveArtifact(m_screen, "runner-real-packages-installed");
}

} // namespace

class RunLog : public Runner {};

// What support reads when an installation "did nothing": every run with its command line and how
// its wait ended, the disc prompts and the installed checks that followed.
TEST_F(RunLog, TheLogTellsEachRunItsWaitsEndTheDiscPromptAndTheInstalledChecks) {
    InstallerTempFolder temp;
    UseApplications({{"ONE", StubRecord("1", "1", "0", "ONE", "ONE", "/SHOW=300 /EXIT=3")},
                     {"TWO", StubRecord("2", "0", "0", "TWO", "TWO", "/NOTIFY /SHOW=300")},
                     {"THREE", StubRecord("2", "2", "0", "THREE", "THREESetup")}});
    ASSERT_TRUE(OpenSelection());
    Install();
    HWND prompt = WaitForBox();
    ASSERT_NE(prompt, nullptr);
    pressMessageBoxButton(prompt, IDOK);
    ASSERT_TRUE(WaitUntilBack());
    m_installer.kill();

    const std::string log = temp.LogText();
    const std::string program = "\"" + m_disc.Root() + kStub + "\" /KEY=\"HKCU\\";
    const std::string events[] = {
        "install [STANDARD]: ",
        "run ONE: " + program + Key("ONE") + "\" /SHOW=300 /EXIT=3, run mode 1 (wait for its process to end)",
        "run ONE: its process ended with exit code 3",
        "installed check ONE: HKEY_CURRENT_USER\\" + Key("ONE") + ": installed",
        "disc prompt \"Please insert disc 2 and click OK.\": OK",
        "run TWO: " + program + Key("TWO") +
            "\" /NOTIFY /SHOW=300, run mode 0 (wait for the completion message)",
        "run TWO: its completion message came",
        "run THREE: " + program + Key("THREESetup") + "\" /SHOW=300, run mode 2 (not started)",
        "run THREE: not started",
        "installed check THREE: HKEY_CURRENT_USER\\" + Key("THREE") +
            " cannot be opened (error 2): not installed",
    };
    size_t at = 0;
    for (const std::string& event : events) {
        const size_t found = log.find(event, at);
        EXPECT_NE(found, std::string::npos) << event << "\n" << log; // in this order
        if (found != std::string::npos)
            at = found;
    }
}
