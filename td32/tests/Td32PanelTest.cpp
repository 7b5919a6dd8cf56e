// The panel of td32.exe driven from another process: its buttons for the definitions, its layout,
// the context menu, the tray and back with the settings written on the way.
#include "td32/tests/Td32Installation.h"

#include "components/td32res/Td32ResIds.h"
#include "testsupport/Accessible.h"
#include "testsupport/Registry.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Png.h"
#include "testsupport/RgbImage.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <oleacc.h>
#include <shellapi.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

const UINT FirstButton = 40008;

class Td32PanelTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (td32 != nullptr && td32->running()) {
            install.Start("/Q")->waitForExit();
            EXPECT_TRUE(td32->waitForExit());
        }
    }
    HWND StartPanel(const std::string& arguments = {}) {
        // Away from where the panel comes: a pointer left over a button by an earlier test gives
        // it the hover look.
        SetCursorPos(0, GetSystemMetrics(SM_CYSCREEN) - 1);
        td32 = install.Start(arguments);
        HWND panel = nullptr;
        testsupport::waitUntil([&] {
            testsupport::WindowQuery query;
            query.className = "TdClass";
            query.processId = td32->id();
            query.visibleOnly = false;
            panel = testsupport::findTopLevelWindow(query);
            return panel != nullptr && testsupport::findControl(panel, FirstButton) != nullptr;
        });
        return panel;
    }
    static int ButtonCount(HWND panel) {
        int count = 0;
        while (testsupport::findControl(panel, FirstButton + count) != nullptr) {
            ++count;
        }
        return count;
    }

    Td32Installation install;
    std::unique_ptr<testsupport::ChildProcess> td32;
};

// Hidden, dropped and greyed definitions, and the order with its tie rule: P, Q, R, S with the
// orders 5, 1, 5, 3 come out as Q, S, R, P, so greyed P is the last button.
TEST_F(Td32PanelTest, OneButtonPerPanelDefinitionInOrder) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"P", 1, 5, 1});
    install.AddDefinition(scanner, {"Q", 1, 1});
    install.AddDefinition(scanner, {"R", 1, 5});
    install.AddDefinition(scanner, {"S", 1, 3});
    install.AddDefinition(scanner, {"Hidden", 0, 0});
    install.AddDefinition(scanner, {"Missing", 1, 0, 0, false});
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    ASSERT_EQ(ButtonCount(panel), 4);
    const char* const names[] = {"Q", "S", "R", "P"}; // the tooltips (the names), in panel order
    for (int i = 0; i < 4; ++i) {
        HWND button = testsupport::findControl(panel, FirstButton + i);
        EXPECT_EQ(IsWindowEnabled(button) == FALSE, i == 3) << "button " << i;
        // Read from this process as a screen reader reads it.
        const testsupport::AccessibleRead read = testsupport::readAccessible(button);
        EXPECT_EQ(read.name, names[i]) << "button " << i;
        EXPECT_EQ(testsupport::roleText(read.role), testsupport::roleText(ROLE_SYSTEM_PUSHBUTTON)) << i;
        EXPECT_EQ((read.state & STATE_SYSTEM_UNAVAILABLE) != 0, i == 3) << "button " << i;
    }
    Sleep(300);
    testsupport::saveWindowPng(panel, SCREENSHOT_DIR "/td32-panel.png");
}

// The panel comes on the screen whole: watched while it is shown again, every frame under it is
// either what lay there before or the complete panel, never the panel without its buttons.
TEST_F(Td32PanelTest, PanelComesOnTheScreenWhole) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    install.AddDefinition(scanner, {"Copy", 1, 1, 1});
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    SetWindowPos(panel, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const RECT client = testsupport::clientScreenRect(panel);
    // What the screen shows once it has stopped changing for half a second: a busy machine paints
    // late.
    auto settled = [&] {
        testsupport::RgbImage seen = testsupport::captureScreenRect(client);
        for (int same = 0, i = 0; same < 2 && i < 60; ++i) {
            Sleep(250);
            testsupport::RgbImage again = testsupport::captureScreenRect(client);
            same = again.pixels == seen.pixels ? same + 1 : 0;
            seen = std::move(again);
        }
        return seen;
    };
    const testsupport::RgbImage whole = settled();
    ShowWindow(panel, SW_HIDE);
    const testsupport::RgbImage before = settled();

    std::vector<testsupport::RgbImage> frames;
    std::atomic<bool> watching{true};
    std::atomic<bool> wholeSeen{false};
    std::atomic<bool> started{false};
    std::thread watcher([&] {
        while (watching) {
            testsupport::RgbImage frame = testsupport::captureScreenRect(client);
            if (frames.empty() || frame.pixels != frames.back().pixels) {
                wholeSeen = wholeSeen || frame.pixels == whole.pixels;
                frames.push_back(std::move(frame));
            }
            started = true;
        }
    });
    testsupport::waitUntil([&] { return started.load(); });
    ShowWindow(panel, SW_SHOWNOACTIVATE);
    const bool shown = testsupport::waitUntil([&] { return wholeSeen.load(); });
    Sleep(300); // frames after the whole one must not lose part of it either
    watching = false;
    watcher.join();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(frames.back().pixels == whole.pixels);
    int partial = 0;
    for (const testsupport::RgbImage& frame : frames) {
        partial += frame.pixels != before.pixels && frame.pixels != whole.pixels ? 1 : 0;
    }
    EXPECT_EQ(partial, 0) << "frames with part of the panel, of " << frames.size();
}

// The keys move the focus around the row; Return presses the focused button, which keeps the
// focused look afterwards.
TEST_F(Td32PanelTest, KeysMoveTheFocusAndReturnPressesTheFocusedButton) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    for (DWORD i = 0; i < 4; ++i) {
        install.AddDefinition(scanner, {"D" + std::to_string(i), 1, i});
    }
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    auto keys = [&](std::vector<std::pair<UINT, WPARAM>> presses) {
        // Sent, not posted: a pressed button's program runs (the panel hidden meanwhile) and its
        // look is set before the next key.
        for (auto [message, key] : presses) {
            SendMessageA(panel, message, key, 0);
        }
    };
    auto hasFocusedLook = [&](int i) {
        RECT button = testsupport::windowScreenRect(testsupport::findControl(panel, FirstButton + i));
        RECT rim = {button.left + 1, button.top + 24, button.left + 2, button.top + 25};
        testsupport::RgbImage seen = testsupport::captureScreenRect(rim);
        return seen.at(0, 0) == testsupport::Rgb{32, 96, 220};
    };
    // The look is painted after the key's answer, later on a busy machine.
    auto focusedLook = [&](int i) { return testsupport::waitUntil([&] { return hasFocusedLook(i); }); };
    keys({{WM_KEYDOWN, VK_LEFT}, {WM_KEYDOWN, VK_RETURN}});
    EXPECT_TRUE(focusedLook(3)) << "Left on the first button goes to the last";
    // Assistive software follows the panel's focus.
    for (int i = 0; i < 4; ++i) {
        HWND button = testsupport::findControl(panel, FirstButton + i);
        EXPECT_EQ((testsupport::readAccessible(button).state & STATE_SYSTEM_FOCUSED) != 0, i == 3) << i;
    }
    keys({{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_SPACE}});
    EXPECT_TRUE(focusedLook(0)) << "Tab on the last button goes to the first";
    keys({{WM_KEYDOWN, VK_RIGHT},
          {WM_KEYDOWN, VK_RIGHT},
          {WM_KEYDOWN, VK_SHIFT},
          {WM_KEYDOWN, VK_TAB},
          {WM_KEYUP, VK_SHIFT},
          {WM_KEYDOWN, VK_RETURN}});
    EXPECT_TRUE(focusedLook(1)) << "Shift+Tab goes back";
    EXPECT_FALSE(hasFocusedLook(2));
    keys({{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_RETURN}});
    EXPECT_TRUE(focusedLook(2)) << "Tab after Shift is let go goes on";
}

// Programs found through "Key" (a key's default value or a named value), "Key" together with
// "Program" (the found path handed over as "App"), and a test command that writes "Program" before
// it is read (into the user's copy, which the definitions are read from); a "Key" naming a missing
// file drops its definition.
TEST_F(Td32PanelTest, DefinitionsFindTheirProgramsThroughKeyProgramAndTheirTestCommand) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    std::string definitions = scanner + "\\Trigdesk\\Application Definition\\";
    std::string appKey = install.Root() + "\\App Paths\\app.exe";
    testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, appKey, "", install.Program());
    testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, appKey, "Path", "   " + install.Program());
    testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, appKey, "Gone", install.Folder() + "gone.exe");
    struct Entry {
        std::string name;
        std::vector<std::pair<const char*, std::string>> texts;
    };
    std::string tested = definitions + "Tested";
    const Entry entries[] = {
        {"A Default", {{"Key", appKey}}},
        {"B Named", {{"Key", appKey + ",Path"}}},
        {"C Both", {{"Key", appKey}, {"Program", install.Folder() + "as-written.exe"}}},
        {"D Gone", {{"Key", appKey + ",Gone"}}},
        {"Tested",
         {{"TestExist", "cmd /c reg add \"HKCU\\" + tested + "\" /v Program /d \"" + install.Program() +
                            "\" /f /reg:32 >nul & rem"}}},
    };
    for (const Entry& entry : entries) {
        testsupport::writeRegistryDword(HKEY_LOCAL_MACHINE, definitions + entry.name, "Task Bar", 1);
        for (const auto& [name, text] : entry.texts) {
            testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, definitions + entry.name, name, text);
        }
    }
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ButtonCount(panel), 4) << "all but the one whose key names a missing file";
    EXPECT_EQ(testsupport::readRegistryString(HKEY_CURRENT_USER, definitions + "C Both", "App"),
              install.Program());
    EXPECT_EQ(testsupport::readRegistryString(HKEY_CURRENT_USER, definitions + "A Default", "App"),
              std::nullopt);
}

// A test command that sends a message to the panel while it runs, as installers and updaters that
// notify every top-level window do, is answered during the wait: no deadlock, the panel comes.
TEST_F(Td32PanelTest, TestCommandThatSendsToThePanelIsAnswered) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, scanner + "\\Trigdesk\\Application Definition\\Scan",
                                     "TestExist", install.Program());
    SetEnvironmentVariableA("LAUNCH_PROBE_SEND_TO", "TdClass");
    HWND panel = StartPanel();
    SetEnvironmentVariableA("LAUNCH_PROBE_SEND_TO", nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
}

TEST_F(Td32PanelTest, NoPanelDefinitionEndsTheProgram) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Hidden", 0, 0});
    td32 = install.Start();
    ASSERT_TRUE(td32->waitForExit());
    EXPECT_EQ(td32->exitCode(), 0u);
}

TEST_F(Td32PanelTest, LayoutFor1And5And12Buttons) {
    LONG units = GetDialogBaseUnits();
    int hx = (LOWORD(units) + 1) / 2;
    int hy = (HIWORD(units) + 1) / 2;
    for (int count : {1, 5, 12}) {
        SCOPED_TRACE(count);
        Td32Installation fresh;
        std::string scanner = fresh.AddScanner("KX", "Test Desk");
        for (int i = 0; i < count; ++i) {
            fresh.AddDefinition(scanner, {"D" + std::to_string(100 + i), 1, static_cast<DWORD>(i)});
        }
        // Far right and above the screen: the panel is kept on it.
        testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, scanner + "\\Trigdesk", "Window Position",
                                         "3000,-50");
        auto process = fresh.Start();
        HWND panel = Td32Installation::WaitForPanel(process->id());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return testsupport::findControl(panel, FirstButton) != nullptr; }));
        RECT client;
        GetClientRect(panel, &client);
        EXPECT_EQ(client.right, 48 * count + (count + 7) * hx);
        EXPECT_EQ(client.bottom, 4 * hy + 48);
        RECT outer = testsupport::windowScreenRect(panel);
        EXPECT_EQ(outer.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(outer.top, 0);
        RECT clientOnScreen = testsupport::clientScreenRect(panel);
        for (int i = 0; i < count; ++i) {
            RECT button = testsupport::windowScreenRect(testsupport::findControl(panel, FirstButton + i));
            EXPECT_EQ(button.left - clientOnScreen.left, 4 * hx + i * (hx + 48)) << i;
            EXPECT_EQ(button.top - clientOnScreen.top, 2 * hy) << i;
            EXPECT_EQ(button.right - button.left, 48);
        }
        EXPECT_EQ(testsupport::findControl(panel, FirstButton + count), nullptr);
        if (count == 5) {
            testsupport::saveWindowPng(panel, SCREENSHOT_DIR "/td32-panel-5.png");
        }
        fresh.Start("/Q")->waitForExit();
        EXPECT_TRUE(process->waitForExit());
    }
}

// The two menu settings toggled, then the panel to the tray: its settings are stored on the way.
TEST_F(Td32PanelTest, ToTheTrayWithItsSettingsAndBack) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    SetWindowPos(panel, nullptr, 123, 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PostMessageA(panel, WM_COMMAND, ID_ALWAYS_ON_TOP, 0);
    PostMessageA(panel, WM_COMMAND, ID_BUTTON_DETECT, 0);
    PostMessageA(panel, WM_CLOSE, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !IsWindowVisible(panel); }));
    EXPECT_EQ(install.Instance().trayShown, 1u);
    // The user's copy of the settings is the one written.
    std::string settings = scanner + "\\Trigdesk";
    EXPECT_EQ(testsupport::readRegistryString(HKEY_CURRENT_USER, settings, "Window Position"), "123,45");
    EXPECT_EQ(testsupport::readRegistryDword(HKEY_CURRENT_USER, settings, "Button Detect"), 0u);
    EXPECT_EQ(testsupport::readRegistryDword(HKEY_CURRENT_USER, settings, "Always on Top"), 1u);
    EXPECT_EQ(testsupport::readRegistryDword(HKEY_CURRENT_USER, settings, "Open to Task Bar"), std::nullopt)
        << "only a scanner with the multifunction panel stays in the tray next time";
    PostMessageA(panel, WM_COMMAND, ID_OPEN, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    EXPECT_EQ(install.Instance().trayShown, 0u);
}

// "Always on Top" as stored puts the panel in the topmost band or keeps it out, and the menu command
// takes it out again. (This Wine leaves a shown window out of the band when asked to put it in.)
TEST_F(Td32PanelTest, AlwaysOnTopFromItsSettingAndTheMenuCommand) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    auto topmost = [](HWND panel) { return (GetWindowLongA(panel, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    for (DWORD stored : {1u, 0u}) {
        // The user's copy, which the first start makes, is the one read.
        testsupport::writeRegistryDword(stored == 1 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER,
                                        scanner + "\\Trigdesk", "Always on Top", stored);
        HWND panel = StartPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
        EXPECT_EQ(topmost(panel), stored == 1) << "stored " << stored;
        if (stored == 1) {
            SendMessageA(panel, WM_COMMAND, ID_ALWAYS_ON_TOP, 0);
            EXPECT_FALSE(topmost(panel)) << "toggled off";
        }
        install.Start("/Q")->waitForExit();
        ASSERT_TRUE(td32->waitForExit());
    }
}

// On a scanner with the multifunction panel, closing the panel tells the user it stays in the tray
// and stores that: the next start goes to the tray at once, without the notice.
TEST_F(Td32PanelTest, ClosedOnAMultifunctionScannerItStartsInTheTrayNextTime) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    {
        SimulatorConnection::Lock lock(install.Scanner());
        install.Scanner().state().capabilityFlags = MfpFeature;
    }
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    PostMessageA(panel, WM_CLOSE, 0, 0);
    testsupport::WindowQuery query;
    query.processId = td32->id();
    HWND notice = testsupport::waitForMessageBox(query);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(testsupport::messageBoxText(notice), ResourceString(IDS_TRAY_NOTICE));
    EXPECT_EQ(testsupport::messageBoxCaption(notice), "Test Desk");
    EXPECT_EQ(testsupport::messageBoxIcon(notice), testsupport::MessageBoxIcon::Information);
    testsupport::pressMessageBoxButton(notice, IDOK);
    ASSERT_TRUE(testsupport::waitUntil([&] { return install.Instance().trayShown == 1; }));
    EXPECT_EQ(testsupport::readRegistryDword(HKEY_CURRENT_USER, scanner + "\\Trigdesk", "Open to Task Bar"),
              1u);
    install.Start("/Q")->waitForExit();
    ASSERT_TRUE(td32->waitForExit());

    EXPECT_EQ(install.Instance().trayShown, 0u) << "no tray icon is left behind";
    panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return install.Instance().trayShown == 1; }));
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(panel));
    query.processId = td32->id();
    EXPECT_EQ(testsupport::findMessageBox(query), nullptr);

    // The close that the quit switch sends to a panel in the tray neither shows the panel nor tells
    // about the tray again.
    PostMessageA(panel, WM_CLOSE, 0, 0);
    Sleep(800);
    EXPECT_FALSE(IsWindowVisible(panel));
    EXPECT_EQ(testsupport::findMessageBox(query), nullptr);
    EXPECT_EQ(install.Instance().trayShown, 1u);
}

// Whether the notification area has the panel's icon: a change of nothing succeeds only for an
// icon that is there.
bool TrayIconShown(HWND panel) {
    NOTIFYICONDATAA icon = {};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = panel;
    icon.uID = 0;
    return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

// A new taskbar (Explorer started again) has none of the old icons and tells every top-level
// window "TaskbarCreated": the panel in the tray adds its icon again and stays hidden.
TEST_F(Td32PanelTest, TrayIconIsAddedAgainForANewTaskbar) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    PostMessageA(panel, WM_CLOSE, 0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return install.Instance().trayShown == 1; }));
    EXPECT_TRUE(TrayIconShown(panel));

    NOTIFYICONDATAA lost = {};
    lost.cbSize = NOTIFYICONDATAA_V1_SIZE;
    lost.hWnd = panel;
    Shell_NotifyIconA(NIM_DELETE, &lost);
    ASSERT_FALSE(TrayIconShown(panel));
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(panel, RegisterWindowMessageA("TaskbarCreated"), 0, 0, SMTO_BLOCK, 5000, &answer);
    EXPECT_TRUE(TrayIconShown(panel)) << "the icon is back";
    EXPECT_FALSE(IsWindowVisible(panel));
    EXPECT_EQ(install.Instance().trayShown, 1u);
}

// Windows lets an elevated window hear a message of the unelevated taskbar only through its
// message filter: "TaskbarCreated" is let through for the panel where the filter is kept per window
// (Windows 7), for the process where it is kept per process (Vista), and nothing is asked of a
// system that has neither (XP), which starts the panel all the same.
TEST_F(Td32PanelTest, TaskbarCreatedIsLetThroughTheMessageFilter) {
    const std::string taskbarCreated = std::to_string(RegisterWindowMessageA("TaskbarCreated"));
    struct Case {
        const char* system;
        std::vector<std::string> missingExports;
        bool perWindow, perProcess;
    };
    for (const Case& c :
         {Case{"per window", {}, true, false},
          Case{"per process", {"ChangeWindowMessageFilterEx"}, false, true},
          Case{"none", {"ChangeWindowMessageFilterEx", "ChangeWindowMessageFilter"}, false, false}}) {
        SCOPED_TRACE(c.system);
        Td32Installation fresh;
        std::string scanner = fresh.AddScanner("KX", "Test Desk");
        fresh.AddDefinition(scanner, {"Scan"});
        fresh.PlantCallRecorder(c.missingExports);
        auto process = fresh.Start();
        HWND panel = Td32Installation::WaitForPanel(process->id());
        ASSERT_NE(panel, nullptr);
        const std::string window = std::to_string(reinterpret_cast<UINT_PTR>(panel));
        EXPECT_EQ(fresh.RecordedCalls("ChangeWindowMessageFilterEx"),
                  c.perWindow ? std::vector<std::string>{window + " " + taskbarCreated + " 1"}
                              : std::vector<std::string>{});
        EXPECT_EQ(fresh.RecordedCalls("ChangeWindowMessageFilter"),
                  c.perProcess ? std::vector<std::string>{taskbarCreated + " 1"}
                               : std::vector<std::string>{});
        fresh.Start("/Q")->waitForExit();
        EXPECT_TRUE(process->waitForExit());
    }
}

// Before a taskbar exists no icon can be added: a panel that cannot go to the tray stays on the
// screen, whether it goes there at start (a multifunction scanner closed last time) or when closed;
// closed on a multifunction scanner, it neither tells the user it went to the tray nor stores that.
TEST_F(Td32PanelTest, PanelStaysShownWhenTheTrayTakesNoIcon) {
    struct Case {
        const char* name;
        bool atStart;
        bool multifunction;
    };
    for (const Case& c : {Case{"at start", true, true}, Case{"closed", false, false},
                          Case{"closed on a multifunction scanner", false, true}}) {
        SCOPED_TRACE(c.name);
        Td32Installation fresh;
        std::string scanner = fresh.AddScanner("KX", "Test Desk");
        fresh.AddDefinition(scanner, {"Scan"});
        fresh.ReplaceFile("Music.dll", TRAY_REFUSING_MUSIC_PATH);
        if (c.atStart) {
            testsupport::writeRegistryDword(HKEY_LOCAL_MACHINE, scanner + "\\Trigdesk", "Open to Task Bar",
                                            1);
        }
        if (c.multifunction) {
            SimulatorConnection::Lock lock(fresh.Scanner());
            fresh.Scanner().state().capabilityFlags = MfpFeature;
        }
        auto process = fresh.Start();
        HWND panel = Td32Installation::WaitForPanel(process->id());
        ASSERT_NE(panel, nullptr);
        if (!c.atStart) {
            PostMessageA(panel, WM_CLOSE, 0, 0);
        }
        // The settings are stored on the way to the tray: the close has been handled.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return Td32Installation::UserSetting(scanner, "Window Position").has_value(); }));
        Sleep(300);
        EXPECT_TRUE(IsWindowVisible(panel));
        EXPECT_EQ(fresh.Instance().trayShown, 0u);
        testsupport::WindowQuery query;
        query.processId = process->id();
        EXPECT_EQ(testsupport::findMessageBox(query), nullptr) << "no notice of the tray";
        if (!c.atStart) {
            EXPECT_EQ(
                testsupport::readRegistryDword(HKEY_CURRENT_USER, scanner + "\\Trigdesk", "Open to Task Bar"),
                std::nullopt);
        }
        auto quit = fresh.Start("/Q");
        EXPECT_TRUE(quit->waitForExit());
        EXPECT_EQ(quit->exitCode(), 0u);
        EXPECT_TRUE(process->waitForExit());
    }
}

// The quit switch's exit can come while the user's own Exit question is shown: the panel ends at
// once, and once the question is answered nothing more is done with the panel that is gone.
TEST_F(Td32PanelTest, QuitSwitchEndsThePanelWhileTheExitQuestionIsShown) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    install.PlantCallRecorder();
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    PostMessageA(panel, WM_COMMAND, ID_EXIT, 0);
    testsupport::WindowQuery query;
    query.processId = td32->id();
    HWND question = testsupport::waitForMessageBox(query);
    ASSERT_NE(question, nullptr);
    auto quit = install.Start("/Q");
    ASSERT_TRUE(quit->waitForExit());
    EXPECT_EQ(quit->exitCode(), 0u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !IsWindow(panel); })) << "the panel ends at once";
    if (IsWindow(question)) {
        testsupport::pressMessageBoxButton(question, IDYES);
    }
    ASSERT_TRUE(td32->waitForExit());
    const std::vector<std::string> calls = install.RecordedCalls("Shell_NotifyIconA");
    EXPECT_FALSE(calls.empty());
    for (const std::string& call : calls) {
        EXPECT_EQ(call.substr(call.find(' ') + 1), "window")
            << "a notification-area call for a window that is gone";
    }
}

TEST_F(Td32PanelTest, ReplacerKeepsThePanelHiddenAndItsDefinitionsOffIt) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    install.AddDefinition(scanner, {"Replaced", 1, 0}, "Replacer");
    testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, scanner + "\\Trigdesk\\Replacer", "Program",
                                     install.Program());
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ButtonCount(panel), 1) << "a replacer's definition is never a panel button";
    PostMessageA(panel, WM_COMMAND, ID_OPEN, 0);
    Sleep(500);
    EXPECT_FALSE(IsWindowVisible(panel)) << "the replacer has the panel's place";
}

// A right click on a button without a property program takes item 40001 out of the menu; one on a
// button with one puts it back: the menu is one item taller.
TEST_F(Td32PanelTest, RightClickMenuHasPropertiesOnlyForButtonsWithAPropertyProgram) {
    std::string scanner = install.AddScanner("KX", "Test Desk");
    install.AddDefinition(scanner, {"Scan"});
    install.AddDefinition(scanner, {"Copy", 1, 1});
    testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, scanner + "\\Trigdesk\\Application Definition\\Scan",
                                     "Property", install.Program());
    HWND panel = StartPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return IsWindowVisible(panel) != FALSE; }));
    auto menuHeight = [&](int index, const char* screenshot) {
        HWND button = testsupport::findControl(panel, FirstButton + index);
        SetCursorPos(testsupport::centreOnScreen(button).x, testsupport::centreOnScreen(button).y);
        PostMessageA(button, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(24, 24));
        testsupport::WindowQuery query;
        query.className = "#32768";
        HWND menu = testsupport::waitForTopLevelWindow(query);
        if (menu == nullptr) {
            return 0L;
        }
        Sleep(200);
        RECT menuRect = testsupport::windowScreenRect(menu);
        if (screenshot != nullptr) {
            RECT both = testsupport::windowScreenRect(panel);
            UnionRect(&both, &both, &menuRect);
            testsupport::writePng(testsupport::captureScreenRect(both), screenshot);
        }
        PostMessageA(panel, WM_CANCELMODE, 0, 0);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !IsWindowVisible(menu); }));
        return menuRect.bottom - menuRect.top;
    };
    long without = menuHeight(1, SCREENSHOT_DIR "/td32-context-menu.png");
    long with = menuHeight(0, SCREENSHOT_DIR "/td32-context-menu-properties.png");
    ASSERT_GT(without, 0);
    EXPECT_GT(with, without);
    EXPECT_EQ(menuHeight(1, nullptr), without);
    EXPECT_EQ(menuHeight(0, nullptr), with);
}

// A printer of the prefix's own, with Wine's PostScript driver on the file port; false when this
// spooler cannot add one.
bool AddTestPrinter(const char* name) {
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>("Wine PostScript Driver");
    driver.pEnvironment = const_cast<char*>("Windows NT x86");
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));
    PRINTER_INFO_2A info = {};
    info.pPrinterName = const_cast<char*>(name);
    info.pPortName = const_cast<char*>("FILE:");
    info.pDriverName = driver.pName;
    info.pPrintProcessor = const_cast<char*>("wineps");
    info.pDatatype = const_cast<char*>("RAW");
    if (HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info))) {
        ClosePrinter(added);
    }
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(name), &printer, nullptr)) {
        return false;
    }
    ClosePrinter(printer);
    return true;
}

void DeleteTestPrinter(const char* name) {
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (OpenPrinterA(const_cast<char*>(name), &printer, &access)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
}

// On the first run one byte of the scanner's printer's stored settings changes, once: on this NT
// system byte 196 becomes 2, and a record that does not reach past it stays as it is.
TEST_F(Td32PanelTest, FirstRunAdjustsTheScannersPrinterOnce) {
    const char printerName[] = "Td32 Test Printer";
    ASSERT_TRUE(AddTestPrinter(printerName));
    std::string printerKey =
        std::string("System\\CurrentControlSet\\Control\\Print\\Printers\\") + printerName;
    for (size_t size : {220u, 196u}) {
        SCOPED_TRACE(size);
        Td32Installation fresh;
        std::string scanner = fresh.AddScanner("KX", "Test Desk");
        fresh.AddDefinition(scanner, {"Scan"});
        testsupport::writeRegistryString(HKEY_LOCAL_MACHINE, scanner, "Printer Name", printerName);
        testsupport::writeRegistryDword(HKEY_LOCAL_MACHINE, scanner + "\\Trigdesk", "First Run", 1);
        std::vector<BYTE> record(size, 0x11);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, printerKey.c_str(), 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "Default DevMode", 0, REG_BINARY, record.data(), static_cast<DWORD>(size));

        auto process = fresh.Start();
        ASSERT_NE(Td32Installation::WaitForPanel(process->id()), nullptr);
        std::vector<BYTE> stored(300, 0);
        DWORD storedSize = static_cast<DWORD>(stored.size());
        RegQueryValueExA(key, "Default DevMode", nullptr, nullptr, stored.data(), &storedSize);
        RegCloseKey(key);
        EXPECT_EQ(storedSize, size);
        if (size > 196) {
            record[196] = 2;
        }
        stored.resize(storedSize);
        EXPECT_EQ(stored, record);
        EXPECT_EQ(testsupport::readRegistryDword(HKEY_CURRENT_USER, scanner + "\\Trigdesk", "First Run"), 0u);
        fresh.Start("/Q")->waitForExit();
        EXPECT_TRUE(process->waitForExit());
    }
    DeleteTestPrinter(printerName);
}

} // namespace
