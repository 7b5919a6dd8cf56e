// Scanner buttons pressed on the simulated scanner start the programs of their definitions.
#include "td32/buttons/tests/InstalledButtonManager.h"

#include "td32/OutsideLibraries.h"

#include "testsupport/MessageBoxes.h"
#include "testsupport/Registry.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// No more programs start within this time.
bool NoLaunchBeyond(const InstalledButtonManager& manager, size_t count, unsigned milliseconds = 1500) {
    Sleep(milliseconds);
    return manager.Launches().size() == count;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool WaitUntilIdle(const InstalledButtonManager& manager) {
    manager.EndProbes();
    return waitUntil([&] { return !manager.Busy(); }, 5000);
}

TEST(ButtonEvents, ShortAndLongPressesStartTheirDefinitions) {
    InstalledButtonManager manager;
    const std::string shortProgram = manager.Probe("apps\\short.exe");
    const std::string longProgram = manager.Probe("apps\\long.exe");
    manager.Define("Short", shortProgram, 3, false);
    manager.Define("Long", longProgram, 30, false);
    manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
    ASSERT_TRUE(manager.Start());

    ASSERT_TRUE(manager.Simulator("press 3 600"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_EQ(manager.Launches()[0].program, shortProgram);
    EXPECT_EQ(manager.Launches()[0].commandLine, shortProgram + " " + manager.DefinitionPath("Short"))
        << "the key path follows as stored, with its space";
    ASSERT_TRUE(WaitUntilIdle(manager));

    ASSERT_TRUE(manager.Simulator("press 3 2400"));
    ASSERT_TRUE(manager.WaitForLaunches(2));
    EXPECT_EQ(manager.Launches()[1].program, longProgram) << "held for more than 1800 ms: code 30";
    ASSERT_TRUE(WaitUntilIdle(manager));

    // Button 1 has no long press: held long it is still code 1, the panel definition.
    ASSERT_TRUE(manager.Simulator("press 1 2400"));
    ASSERT_TRUE(manager.WaitForLaunches(3));
    EXPECT_TRUE(EndsWith(manager.Launches()[2].program, "\\panel.exe"));
    ASSERT_TRUE(WaitUntilIdle(manager));

    // A code no definition has is dropped.
    ASSERT_TRUE(manager.Simulator("press 4 600"));
    EXPECT_TRUE(NoLaunchBeyond(manager, 3));
    EXPECT_FALSE(manager.Busy());
}

TEST(ButtonEvents, NegativeStatusGivesNoPress) {
    InstalledButtonManager manager;
    manager.Define("Short", manager.Probe("apps\\short.exe"), 3, true);
    ASSERT_TRUE(manager.Start());

    // The button is lost while held: the status turns negative before the release.
    ASSERT_TRUE(manager.Simulator("hold 3 wait 10 2000 wait 10 2000 status 10 -5 wait 15 2000 release"));
    ASSERT_TRUE(manager.Simulator("status 10 0"));
    EXPECT_TRUE(NoLaunchBeyond(manager, 0));

    // A scanner that keeps failing is reached again, and still gives no press.
    ASSERT_TRUE(manager.Simulator("hold 3 status 10 -5 wait 20 2000 wait 20 2000 release status 10 0"));
    EXPECT_TRUE(NoLaunchBeyond(manager, 0));

    // One failed read, then the reached-again scanner reports the held button.
    ASSERT_TRUE(manager.Simulator("status 10 -5 1 hold 3 wait 20 3000 release"));
    EXPECT_TRUE(manager.WaitForLaunches(1));
}

// An exit chosen while a scanner button is held ends the hold: the press is not followed further,
// no burst of scanner commands, and the program ends as on any exit.
TEST(ButtonEvents, ExitWhileAButtonIsHeldEndsTheProgramAtOnce) {
    InstalledButtonManager manager;
    manager.Define("Short", manager.Probe("apps\\short.exe"), 3, true);
    ASSERT_TRUE(manager.Start());
    ASSERT_TRUE(manager.Simulator("hold 3 wait 10 2000 wait 10 2000")) << "the held button is followed";

    const uint32_t before = manager.ScannerCommands();
    PostMessageA(manager.Panel(), WM_COMMAND, MAKEWPARAM(40007, 1), 0);
    EXPECT_TRUE(manager.WaitForExit(1000)) << "ended within a second";
    EXPECT_LE(manager.ScannerCommands() - before, 4u) << "no burst of commands";
    EXPECT_TRUE(manager.Launches().empty());
    manager.Simulator("release");
}

// The session's events reach the panel as messages (sent here directly): a disconnected session
// is not polled, a connected one is again; other events change nothing.
TEST(ButtonEvents, DisconnectedSessionIsNotPolled) {
    InstalledButtonManager manager;
    manager.Define("Short", manager.Probe("apps\\short.exe"), 3, true);
    ASSERT_TRUE(manager.Start());
    struct EventCase {
        WPARAM event;
        bool polled;
    };
    const EventCase cases[] = {
        {WTS_CONSOLE_DISCONNECT, false}, {WTS_SESSION_LOCK, false},  {WTS_CONSOLE_CONNECT, true},
        {WTS_REMOTE_DISCONNECT, false},  {WTS_REMOTE_CONNECT, true}, {WTS_SESSION_UNLOCK, true},
    };
    for (const EventCase& c : cases) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(manager.Panel(), WM_WTSSESSION_CHANGE, c.event, 0, SMTO_BLOCK, 5000, &answer);
        Sleep(300); // a read already under way ends
        EXPECT_EQ(manager.Simulator("wait 10 1200"), c.polled) << "after event " << c.event;
    }
}

TEST(ButtonEvents, APressWhileBusyWaitsForTheRunningProgram) {
    InstalledButtonManager manager;
    manager.Define("Short", manager.Probe("apps\\short.exe"), 3, true);
    ASSERT_TRUE(manager.Start());
    ASSERT_TRUE(IsWindowVisible(manager.Panel()));

    ASSERT_TRUE(manager.Simulator("press 3 400"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_TRUE(manager.Busy());
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(manager.Panel()); }, 3000))
        << "the panel is hidden while the program runs";

    ASSERT_TRUE(manager.Simulator("press 3 400"));
    EXPECT_TRUE(NoLaunchBeyond(manager, 1)) << "a second press while busy is not taken";

    manager.EndProbes();
    EXPECT_TRUE(waitUntil([&] { return !manager.Busy() && IsWindowVisible(manager.Panel()); }, 5000))
        << "the program's end clears Busy and shows the panel again";
    ASSERT_TRUE(manager.Simulator("press 3 400"));
    EXPECT_TRUE(manager.WaitForLaunches(2));
}

TEST(ButtonEvents, NoScannerCommandWhileAScanningProgramHoldsTheScanner) {
    InstalledButtonManager manager;
    manager.Define("Short", manager.Probe("apps\\short.exe"), 3, true);
    ASSERT_TRUE(manager.Start());
    const UINT scannerMessage = RegisterWindowMessageA(SKIN_SCANNER_MESSAGE_NAME);
    ASSERT_TRUE(manager.Simulator("wait 10 2000")) << "the poll reads the buttons";

    SendMessageA(manager.Panel(), scannerMessage, 0x80, 1);
    Sleep(300); // a read already under way ends
    EXPECT_FALSE(manager.Simulator("wait 10 1500")) << "suspended: no command 10";
    ASSERT_TRUE(manager.Simulator("press 3 400"));
    EXPECT_TRUE(NoLaunchBeyond(manager, 0, 500));

    SendMessageA(manager.Panel(), scannerMessage, 0x81, 0);
    EXPECT_FALSE(manager.Simulator("wait 10 1000")) << "other events leave the poll suspended";
    SendMessageA(manager.Panel(), scannerMessage, 0x80, 0);
    EXPECT_TRUE(manager.Simulator("wait 10 2000")) << "the poll goes on";
}

TEST(ButtonEvents, PanelInTheTrayStaysThereWhileAProgramRuns) {
    InstalledButtonManager manager;
    manager.Define("Short", manager.Probe("apps\\short.exe"), 3, true);
    ASSERT_TRUE(manager.Start());
    PostMessageA(manager.Panel(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(manager.Panel()); }, 3000));

    ASSERT_TRUE(manager.Simulator("press 3 400"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    manager.EndProbes();
    ASSERT_TRUE(waitUntil([&] { return !manager.Busy(); }, 5000));
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(manager.Panel())) << "the panel in the tray is not shown by a start";
}

TEST(ButtonEvents, HiddenDefinitionsFirstAndGrayedOnesNeverByButton) {
    InstalledButtonManager manager;
    const std::string hidden = manager.Probe("apps\\hidden.exe");
    const std::string both = manager.Probe("apps\\both-hidden.exe");
    manager.Define("Hidden", hidden, 9, false);
    manager.Define("BothPanel", manager.Probe("apps\\both-panel.exe"), 4, true);
    manager.Define("BothHidden", both, 4, false);
    manager.Define("Gray", manager.Probe("apps\\gray.exe"), 7, true, 5);
    manager.SetDefinitionDword("Gray", "GrayOutBtn", 1);
    ASSERT_TRUE(manager.Start());

    ASSERT_TRUE(manager.Simulator("press 9 400"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_EQ(manager.Launches()[0].program, hidden) << "reached only by its button";
    ASSERT_TRUE(WaitUntilIdle(manager));

    ASSERT_TRUE(manager.Simulator("press 4 400"));
    ASSERT_TRUE(manager.WaitForLaunches(2));
    EXPECT_EQ(manager.Launches()[1].program, both) << "the hidden definition before the panel one";
    ASSERT_TRUE(WaitUntilIdle(manager));

    ASSERT_TRUE(manager.Simulator("press 7 400"));
    EXPECT_TRUE(NoLaunchBeyond(manager, 2)) << "a grayed panel definition is not started by a button";
    EXPECT_FALSE(manager.Busy());

    // The start command of a found definition (40009 + two panel definitions) from another
    // process, with addresses that are no definition (the second one readable: the program's own
    // image): nothing is started or tried, the panel stays as it is.
    PostMessageA(manager.Panel(), WM_COMMAND, 40011, 0x00001234);
    PostMessageA(manager.Panel(), WM_COMMAND, 40011, 0x00400000);
    EXPECT_TRUE(NoLaunchBeyond(manager, 2));
    WindowQuery box;
    box.className = "#32770";
    box.processId = manager.ProcessId();
    EXPECT_EQ(findMessageBox(box), nullptr) << "no start was tried";
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(manager.Panel(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &answer), 0)
        << "the panel still answers";
    EXPECT_TRUE(IsWindowVisible(manager.Panel()));
}

struct SettingsCase {
    const char* what;
    const char* record; // scanner-sim record arguments
    bool storeDefaultPaperSize;
    DWORD paperSize;
};

TEST(ButtonEvents, MultifunctionPressWritesTheCopySettingsThenStartsTheProgram) {
    InstalledButtonManager manager;
    ASSERT_TRUE(manager.Simulator("capability 4 device 2"));
    const std::string copy = manager.Probe("apps\\copy.exe");
    manager.Define("Copy", copy, 5, false);
    manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
    ASSERT_TRUE(manager.Start());

    const SettingsCase cases[] = {
        {"no stored default", "5 2 100 -10 3 0 1 2 7", false, 0},
        {"stored default for paper size 0", "5 2 100 -10 3 0 1 2 7", true, 4},
        {"a size of its own", "5 2 100 -10 3 8 1 2 7", true, 8},
    };
    size_t launches = 0;
    for (const SettingsCase& c : cases) {
        deleteRegistryTree(HKEY_LOCAL_MACHINE, manager.ButtonInformationPath());
        // The settings are read through the user's copy of the scanner keys.
        if (c.storeDefaultPaperSize) {
            writeRegistryDword(HKEY_CURRENT_USER, manager.TrigdeskPath(), "Default Paper Size", 0x0304);
        }
        ASSERT_TRUE(manager.Simulator(std::string("record ") + c.record));
        ASSERT_TRUE(manager.WaitForLaunches(++launches)) << c.what;
        EXPECT_EQ(manager.Launches().back().program, copy);
        const std::string key = manager.ButtonInformationPath();
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Button ID"), 5u) << c.what;
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Copies"), 2u);
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Zoom"), 100u);
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Brightness"), static_cast<DWORD>(-10));
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Quality"), 3u);
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Paper Size"), c.paperSize) << c.what;
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Auto Background Control"), 1u);
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Paper Type"), 2u);
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "Color Table"), 7u);
        ASSERT_TRUE(WaitUntilIdle(manager));
    }

    // A record without a press (code 0) starts nothing and writes nothing.
    deleteRegistryTree(HKEY_LOCAL_MACHINE, manager.ButtonInformationPath());
    ASSERT_TRUE(manager.Simulator("record 0 2"));
    EXPECT_TRUE(NoLaunchBeyond(manager, launches));
    EXPECT_FALSE(registryKeyExists(HKEY_LOCAL_MACHINE, manager.ButtonInformationPath()));
}

} // namespace
