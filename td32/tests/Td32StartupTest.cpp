// td32.exe started as a user would: switches, single instance, quit mode, the scanner key choice,
// the user's copy and every start-up failure.
#include "td32/tests/Td32Installation.h"

#include "components/td32res/Td32ResIds.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Registry.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testsupport::ChildProcess;

namespace {

const char RegistriesMissing[] =
    "Program has not been installed successfully and unable to find the necessary registries.";

class Td32StartupTest : public ::testing::Test {
  protected:
    // A scanner with one panel definition: a start that shows a panel.
    std::string InstallScanner(const std::string& caption = "Test Desk") {
        std::string scanner = install.AddScanner("KX", caption);
        install.AddDefinition(scanner, {"Scan"});
        return scanner;
    }
    // Waits for the start-up's message box, checks it and answers it; the program then ends with 0.
    void ExpectFailureBox(ChildProcess& td32, const std::string& text, const std::string& caption) {
        testsupport::WindowQuery query;
        query.processId = td32.id();
        HWND box = testsupport::waitForMessageBox(query);
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(testsupport::messageBoxText(box), text);
        EXPECT_EQ(testsupport::messageBoxCaption(box), caption);
        EXPECT_EQ(testsupport::messageBoxIcon(box), testsupport::MessageBoxIcon::Error);
        EXPECT_TRUE(Td32Installation::Panels(false).empty());
        testsupport::pressMessageBoxButton(box, IDOK);
        ASSERT_TRUE(td32.waitForExit());
        EXPECT_EQ(td32.exitCode(), 0u);
    }
    void EndPanel(ChildProcess& td32) {
        install.Start("/Q")->waitForExit();
        EXPECT_TRUE(td32.waitForExit());
        EXPECT_EQ(td32.exitCode(), 0u);
    }

    Td32Installation install;
};

TEST_F(Td32StartupTest, StartsWithItsPanelAndTheQuitSwitchEndsIt) {
    InstallScanner();
    auto td32 = install.Start();
    HWND panel = Td32Installation::WaitForPanel(td32->id());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(testsupport::windowText(panel), "Test Desk");
    EXPECT_EQ(install.Instance().panelWindow, static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(panel)));
    EXPECT_EQ(testsupport::findControl(panel, IDC_PANEL_PLACEHOLDER_UPGRADE), nullptr);
    EXPECT_EQ(testsupport::findControl(panel, IDC_PANEL_PLACEHOLDER_REMINDER), nullptr);
    EXPECT_NE(testsupport::findControl(panel, IDC_PANEL_FRAME), nullptr);
    EndPanel(*td32);
    EXPECT_EQ(install.Instance().panelWindow, 0u) << "a later start must not find a panel that is gone";
}

TEST_F(Td32StartupTest, SecondStartHandsOverToTheRunningPanel) {
    InstallScanner();
    auto td32 = install.Start();
    HWND panel = Td32Installation::WaitForPanel(td32->id());
    ASSERT_NE(panel, nullptr);
    PostMessageA(panel, WM_CLOSE, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !IsWindowVisible(panel); }));
    EXPECT_EQ(install.Instance().trayShown, 1u);

    auto second = install.Start();
    ASSERT_TRUE(second->waitForExit());
    EXPECT_EQ(second->exitCode(), 0u);
    EXPECT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }))
        << "the running panel comes back from the tray";
    EXPECT_EQ(install.Instance().trayShown, 0u);
    EXPECT_EQ(Td32Installation::Panels(false).size(), 1u);
    EndPanel(*td32);
}

TEST_F(Td32StartupTest, TenConcurrentStartsLeaveExactlyOnePanel) {
    InstallScanner();
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int i = 0; i < 10; ++i) {
        starts.push_back(install.Start());
    }
    ASSERT_NE(Td32Installation::WaitForPanel(0), nullptr);
    auto endedCount = [&] {
        int ended = 0;
        for (auto& start : starts) {
            ended += start->running() ? 0 : 1;
        }
        return ended;
    };
    EXPECT_TRUE(testsupport::waitUntil([&] { return endedCount() == 9; }, 15000)) << endedCount() << " ended";
    for (auto& start : starts) {
        if (!start->running()) {
            EXPECT_EQ(start->exitCode(), 0u);
        }
    }
    Sleep(500);
    EXPECT_EQ(Td32Installation::Panels(false).size(), 1u);
    install.Start("/Q")->waitForExit();
    for (auto& start : starts) {
        EXPECT_TRUE(start->waitForExit());
    }
}

TEST_F(Td32StartupTest, QuitSwitchWithoutPanelWhileBusyAndFromTheTray) {
    std::string scanner = InstallScanner();
    auto alone = install.Start("/q");
    ASSERT_TRUE(alone->waitForExit());
    EXPECT_EQ(alone->exitCode(), 0u);

    auto td32 = install.Start();
    HWND panel = Td32Installation::WaitForPanel(td32->id());
    ASSERT_NE(panel, nullptr);
    install.Instance().busy = 1;
    auto busy = install.Start("/Q");
    ASSERT_TRUE(busy->waitForExit());
    EXPECT_EQ(busy->exitCode(), static_cast<DWORD>(-1));
    Sleep(500);
    EXPECT_TRUE(td32->running()) << "nothing is posted while busy";
    EXPECT_TRUE(IsWindowVisible(panel));
    install.Instance().busy = 0;

    PostMessageA(panel, WM_CLOSE, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return install.Instance().trayShown == 1; }));
    // The close sent before the exit is handled: the position is stored once more.
    testsupport::writeRegistryString(HKEY_CURRENT_USER, scanner + "\\Trigdesk", "Window Position", "-1,-1");
    auto quit = install.Start("/Q");
    ASSERT_TRUE(quit->waitForExit());
    EXPECT_EQ(quit->exitCode(), 0u);
    ASSERT_TRUE(td32->waitForExit()) << "the exit of the quit switch asks nothing";
    EXPECT_EQ(install.Instance().trayShown, 0u);
    EXPECT_NE(Td32Installation::UserSetting(scanner, "Window Position"), "-1,-1");
}

// Reading the buttons is no action of a button: a quit switch that comes while the poll waits for
// the scanner ends td32 once the read is done. The test holds the simulated scanner meanwhile.
TEST_F(Td32StartupTest, QuitSwitchDuringAButtonReadEndsTheProgram) {
    InstallScanner();
    auto td32 = install.Start();
    ASSERT_NE(Td32Installation::WaitForPanel(td32->id()), nullptr);
    std::unique_ptr<ChildProcess> quit;
    {
        SimulatorConnection::Lock held(install.Scanner());
        Sleep(1000); // some poll periods: the next read waits for the scanner
        quit = install.Start("/Q");
        ASSERT_TRUE(quit->waitForExit());
    }
    EXPECT_EQ(quit->exitCode(), 0u);
    EXPECT_TRUE(td32->waitForExit());
}

TEST_F(Td32StartupTest, ServesTheHighestQualifyingScannerThroughTheUsersCopy) {
    std::string first = install.AddScanner("A", "Desk A");
    install.AddDefinition(first, {"Scan"});
    std::string second = install.AddScanner("B", "Desk B");
    install.AddDefinition(second, {"Scan"});
    install.AddScanner("C", "Desk C", false); // no "System Directory": no scanner key
    std::string userTrigdesk = second + "\\Trigdesk";

    auto td32 = install.Start();
    HWND panel = Td32Installation::WaitForPanel(td32->id());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(testsupport::windowText(panel), "Desk B");
    EndPanel(*td32);
    EXPECT_EQ(testsupport::readRegistryString(HKEY_CURRENT_USER, second, "Product Name"), "Test B");
    EXPECT_EQ(testsupport::readRegistryDword(HKEY_CURRENT_USER, install.Root() + "\\Driver\\B\\Settings",
                                             "Resolution"),
              600u)
        << "the driver's tree is copied too";

    // The copy is made once: the user's own settings win from then on.
    testsupport::writeRegistryString(HKEY_CURRENT_USER, userTrigdesk, "Name", "User Desk");
    auto again = install.Start();
    panel = Td32Installation::WaitForPanel(again->id());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(testsupport::windowText(panel), "User Desk");
    EndPanel(*again);
}

// Each failure shows its message under the right caption; /N and /n show nothing and end with 0.
TEST_F(Td32StartupTest, EachStartupFailureWithAndWithoutTheQuietSwitch) {
    struct Failure {
        const char* what;
        const char* missingFile; // removed from the folder
        int failingCommand;      // given a failing status in the simulator, or -1
        int failures;            // how many calls fail
        std::string text;
        const char* caption;
        std::vector<uint16_t> closing = {}; // the driver's last commands
    };
    std::string folder = install.Folder();
    auto formatted = [](UINT id, const std::string& argument) {
        std::string format = ResourceString(id);
        return format.replace(format.find("%s"), 2, argument);
    };
    const Failure failures[] = {
        {"no scanner", nullptr, -1, 0, RegistriesMissing, "Trigdesk"},
        {"resource library", "Td32Res.dll", -1, 0,
         "Program has not been installed successfully and unable to find the necessary resource file\n" +
             folder + "Td32Res.dll",
         "Test Desk"},
        {"skin library", "vdxcom32.dll", -1, 0, formatted(IDS_MISSING_COMPONENT, folder + "vdxcom32.dll"),
         "Test Desk"},
        {"scanner driver", "SCANDRV.DLL", -1, 0, formatted(IDS_MISSING_COMPONENT, folder + "SCANDRV.DLL"),
         "Test Desk"},
        {"driver command 0", nullptr, 0, -1, formatted(IDS_SCANNER_FAILURE, "Test KX"), "Test Desk", {0, 1}},
        {"device command 15",
         nullptr,
         15,
         -1,
         formatted(IDS_SCANNER_FAILURE, "Test KX"),
         "Test Desk",
         {15, 1}},
        {"not ready twice",
         nullptr,
         24,
         2,
         formatted(IDS_SCANNER_FAILURE, "Test KX"),
         "Test Desk",
         {24, 24, 20, 1}},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        for (const char* arguments : {"", "/N", "/n"}) {
            Td32Installation fresh;
            if (std::string(failure.what) != "no scanner") {
                std::string scanner = fresh.AddScanner("KX", "Test Desk");
                fresh.AddDefinition(scanner, {"Scan"});
            }
            if (failure.missingFile != nullptr) {
                fresh.RemoveFile(failure.missingFile);
            }
            if (failure.failingCommand >= 0) {
                SimulatorConnection::Lock lock(fresh.Scanner());
                fresh.Scanner().state().forced[failure.failingCommand] = {-5, failure.failures};
            }
            std::string text = failure.text;
            size_t folderAt = text.find(folder);
            if (folderAt != std::string::npos) {
                text.replace(folderAt, folder.size(), fresh.Folder());
            }
            auto td32 = fresh.Start(arguments);
            if (arguments[0] == '\0') {
                ExpectFailureBox(*td32, text, failure.caption);
            } else {
                ASSERT_TRUE(td32->waitForExit()) << arguments << ": no message box waits for an answer";
                EXPECT_EQ(td32->exitCode(), 0u);
            }
            SimulatorConnection::Lock lock(fresh.Scanner());
            const SimulatorState& state = fresh.Scanner().state();
            std::vector<uint16_t> last;
            for (uint32_t i =
                     state.commandCount - std::min<uint32_t>(state.commandCount, failure.closing.size());
                 i < state.commandCount; ++i) {
                last.push_back(state.log[i % CommandLogLength].command);
            }
            EXPECT_EQ(last, failure.closing) << "the driver's last commands";
        }
    }
}

// Exit from the menus asks first; No keeps the program running.
TEST_F(Td32StartupTest, ExitAsksWithTheProductNameAndNoCancels) {
    InstallScanner();
    auto td32 = install.Start();
    HWND panel = Td32Installation::WaitForPanel(td32->id());
    ASSERT_NE(panel, nullptr);
    std::string format = ResourceString(IDS_EXIT_QUESTION);
    std::string question = format.replace(format.find("%s"), 2, "Test KX");
    for (int answer : {IDNO, IDYES}) {
        PostMessageA(panel, WM_COMMAND, ID_EXIT, 0);
        testsupport::WindowQuery query;
        query.processId = td32->id();
        HWND box = testsupport::waitForMessageBox(query);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(testsupport::messageBoxText(box), question);
        EXPECT_EQ(testsupport::messageBoxCaption(box), "Test Desk");
        EXPECT_EQ(testsupport::messageBoxIcon(box), testsupport::MessageBoxIcon::Question);
        testsupport::pressMessageBoxButton(box, answer);
        if (answer == IDNO) {
            Sleep(500);
            EXPECT_TRUE(td32->running());
        }
    }
    ASSERT_TRUE(td32->waitForExit());
    EXPECT_EQ(td32->exitCode(), 0u);
}

// When the session ends the driver is let go at once, and the shut-down sends it nothing more.
TEST_F(Td32StartupTest, EndOfSessionClosesTheDriverOnce) {
    InstallScanner();
    auto td32 = install.Start();
    HWND panel = Td32Installation::WaitForPanel(td32->id());
    ASSERT_NE(panel, nullptr);
    auto lastCommand = [&] {
        SimulatorConnection::Lock lock(install.Scanner());
        const SimulatorState& state = install.Scanner().state();
        return std::make_pair(state.commandCount,
                              state.log[(state.commandCount - 1) % CommandLogLength].command);
    };
    DWORD_PTR result = 0;
    SendMessageTimeoutA(panel, WM_ENDSESSION, TRUE, 0, SMTO_BLOCK, 5000, &result);
    auto [count, command] = lastCommand();
    EXPECT_EQ(command, ScannerCloseDriver);
    EndPanel(*td32);
    EXPECT_EQ(lastCommand().first, count);
}

// The bring-up's commands as they arrive, with the time each was seen: the test looks at the
// simulator's log every few milliseconds until the panel is there.
struct SeenCommand {
    uint16_t command;
    DWORD seenAtMs;
};

std::vector<SeenCommand> WatchCommandsUntilThePanel(Td32Installation& install) {
    std::vector<SeenCommand> seen;
    uint32_t next = 1;
    const DWORD start = GetTickCount();
    while (Td32Installation::Panels(false).empty() && GetTickCount() - start < 15000) {
        {
            SimulatorConnection::Lock lock(install.Scanner());
            const SimulatorState& state = install.Scanner().state();
            for (; next <= state.commandCount; ++next) {
                seen.push_back({state.log[(next - 1) % CommandLogLength].command, GetTickCount()});
            }
        }
        Sleep(2);
    }
    return seen;
}

// A scanner not ready at once is asked once more, a second later, and the start goes on.
TEST_F(Td32StartupTest, ReadyRetriedOnceAfterASecond) {
    InstallScanner();
    {
        SimulatorConnection::Lock lock(install.Scanner());
        install.Scanner().state().forced[ScannerCheckReady] = {-5, 1};
    }
    auto td32 = install.Start();
    const std::vector<SeenCommand> seen = WatchCommandsUntilThePanel(install);
    std::vector<uint16_t> commands;
    std::vector<DWORD> readyAt;
    for (const SeenCommand& c : seen) {
        commands.push_back(c.command);
        if (c.command == ScannerCheckReady) {
            readyAt.push_back(c.seenAtMs);
        }
    }
    ASSERT_GE(commands.size(), 6u);
    EXPECT_EQ(std::vector<uint16_t>(commands.begin(), commands.begin() + 6),
              (std::vector<uint16_t>{ScannerOpenDriver, ScannerOpenDevice, ScannerCheckReady,
                                     ScannerCheckReady, ScannerGetCapability, ScannerGetDeviceInfo}));
    ASSERT_EQ(readyAt.size(), 2u) << "asked twice, not more";
    EXPECT_GE(readyAt[1] - readyAt[0], 990u) << "after a second's pause";
    EXPECT_LT(readyAt[1] - readyAt[0], 2500u);
    ASSERT_NE(Td32Installation::WaitForPanel(td32->id()), nullptr);
    EndPanel(*td32);
}

// True when the scanner receives `command` within the time.
bool CommandArrives(Td32Installation& install, uint16_t command, DWORD timeoutMs) {
    uint32_t seen;
    {
        SimulatorConnection::Lock lock(install.Scanner());
        seen = install.Scanner().state().commandCount;
    }
    return testsupport::waitUntil(
        [&] {
            SimulatorConnection::Lock lock(install.Scanner());
            const SimulatorState& state = install.Scanner().state();
            for (; seen < state.commandCount; ++seen) {
                if (state.log[seen % CommandLogLength].command == command) {
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

// The panel's creation runs once, whether the skin library only creates the dialog or also hands
// it WM_INITDIALOG: its caption, no placeholders, a polled scanner and one upgrade dialog.
TEST_F(Td32StartupTest, PanelIsMadeOnceWithEitherKindOfSkinLibrary) {
    struct Skin {
        const char* what;
        const char* library; // in place of the installation's vdxcom32.dll, or null
    };
    const Skin skins[] = {{"a skin library that only creates the dialog", nullptr},
                          {"one that sends WM_INITDIALOG as well", INITDIALOG_SKIN_PATH}};
    for (const Skin& skin : skins) {
        SCOPED_TRACE(skin.what);
        Td32Installation fresh;
        std::string scanner = fresh.AddScanner("KX", "Test Desk");
        fresh.AddDefinition(scanner, {"Scan"});
        testsupport::writeRegistryDword(HKEY_LOCAL_MACHINE, scanner, "Upgrade Info", 0xFFFFFFFF);
        if (skin.library != nullptr) {
            fresh.ReplaceFile("vdxcom32.dll", skin.library);
        }
        auto td32 = fresh.Start();
        HWND panel = Td32Installation::WaitForPanel(td32->id());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(testsupport::windowText(panel), "Test Desk");
        EXPECT_EQ(testsupport::findControl(panel, IDC_PANEL_PLACEHOLDER_UPGRADE), nullptr);
        EXPECT_EQ(testsupport::findControl(panel, IDC_PANEL_PLACEHOLDER_REMINDER), nullptr);
        EXPECT_TRUE(CommandArrives(fresh, ScannerGetButton, 3000)) << "the scanner's buttons are polled";
        testsupport::WindowQuery dialogs;
        dialogs.className = "#32770";
        dialogs.processId = td32->id();
        ASSERT_NE(testsupport::waitForTopLevelWindow(dialogs), nullptr);
        Sleep(1000);
        // A second modal dialog opened inside the first keeps the first one hidden.
        dialogs.visibleOnly = false;
        EXPECT_EQ(testsupport::findTopLevelWindows(dialogs).size(), 1u) << "one upgrade dialog";
        fresh.Start("/Q")->waitForExit();
        EXPECT_TRUE(td32->waitForExit());
    }
}

} // namespace
