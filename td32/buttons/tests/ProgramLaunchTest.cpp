// Programs started from the panel and through their definitions: command lines, the OCR program's
// values, the property program from the context menu.
#include "td32/buttons/tests/InstalledButtonManager.h"

#include "td32/startup/MessageText.h"
#include "testsupport/Clicks.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Pointer.h"
#include "testsupport/Registry.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const UINT FirstPanelButton = 40008;

TEST(ProgramLaunch, PanelButtonClickStartsItsDefinition) {
    InstalledButtonManager manager;
    const std::string first = manager.Probe("apps\\first.exe");
    const std::string second = manager.Probe("apps\\second.exe");
    manager.Define("Second", second, 0, true, 2);
    manager.Define("First", first, 0, true, 1);
    manager.SetDefinitionDword("Second", "AppendKeyPath", 0);
    ASSERT_TRUE(manager.Start());

    HWND secondButton = waitForControl(manager.Panel(), FirstPanelButton + 1);
    ASSERT_NE(secondButton, nullptr);
    ASSERT_TRUE(clickByMessages(secondButton));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_EQ(manager.Launches()[0].commandLine, second) << "AppendKeyPath 0: the program alone";
    EXPECT_FALSE(manager.Busy()) << "a panel click does not make the poll busy";
    manager.EndProbes();
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(manager.Panel()) != FALSE; }, 5000));

    ASSERT_TRUE(clickByMessages(waitForControl(manager.Panel(), FirstPanelButton)));
    ASSERT_TRUE(manager.WaitForLaunches(2));
    EXPECT_EQ(manager.Launches()[1].commandLine, first + " " + manager.DefinitionPath("First"));
    for (const char* name : {"First", "Second"}) {
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, manager.DefinitionPath(name), "ParentWindowHandle"),
                  std::nullopt)
            << "only the OCR program is told the panel";
        EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, manager.DefinitionPath(name), "CloseNotificationID"),
                  std::nullopt);
    }
}

// Texts that are never checked as paths may carry arguments and start as written: "Program" beside
// a "Key" that finds the program, and "Reset Panel" standing in for a definition whose program is
// gone (on a scanner with the multifunction panel and button records).
TEST(ProgramLaunch, ProgramTextsWithArgumentsStartAsCommandLines) {
    InstalledButtonManager manager;
    ASSERT_TRUE(manager.Simulator("capability 4 device 2"));
    const std::string keyed = manager.Probe("apps\\keyed.exe");
    const std::string reset = manager.Probe("apps\\reset.exe");
    const std::string appKey = manager.ScannerPath() + "\\App Paths\\keyed.exe";
    writeRegistryString(HKEY_LOCAL_MACHINE, appKey, "", keyed);
    manager.SetDefinitionString("Keyed", "Key", appKey);
    manager.SetDefinitionString("Keyed", "Program", keyed + " /scan");
    manager.SetDefinitionDword("Keyed", "Button ID", 5);
    manager.SetDefinitionString("Stand-in", "Program", manager.Folder() + "apps\\gone.exe");
    manager.SetDefinitionDword("Stand-in", "Button ID", 6);
    manager.SetTrigdeskString("Reset Panel", reset + " /reset");
    manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
    ASSERT_TRUE(manager.Start());

    ASSERT_TRUE(manager.Simulator("record 5"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_EQ(manager.Launches()[0].commandLine, keyed + " /scan " + manager.DefinitionPath("Keyed"));
    manager.EndProbes();
    ASSERT_TRUE(waitUntil([&] { return !manager.Busy(); }, 5000));

    ASSERT_TRUE(manager.Simulator("record 6"));
    ASSERT_TRUE(manager.WaitForLaunches(2));
    EXPECT_EQ(manager.Launches()[1].commandLine, reset + " /reset " + manager.DefinitionPath("Stand-in"));
}

// A folder under C:\Program Files of the test's own, and a planted C:\Program.exe.
class ProgramFilesFixture {
  public:
    ProgramFilesFixture()
        : folder_("C:\\Program Files\\Td32 Probe " + std::to_string(GetCurrentProcessId())),
          planted_("C:\\Program.exe") {}
    ~ProgramFilesFixture() {
        DeleteFileA((folder_ + "\\probe.exe").c_str());
        RemoveDirectoryA(folder_.c_str());
        DeleteFileA(planted_.c_str());
    }
    std::string Program() const { return folder_ + "\\probe.exe"; }
    const std::string& Planted() const { return planted_; }

  private:
    std::string folder_;
    std::string planted_;
};

TEST(ProgramLaunch, ProgramPathWithSpacesNeverStartsProgramExe) {
    InstalledButtonManager manager;
    ProgramFilesFixture programFiles;
    manager.Probe(programFiles.Program());
    manager.Probe(programFiles.Planted());
    manager.Define("Spaces", programFiles.Program(), 4, true);
    ASSERT_TRUE(manager.Start());

    ASSERT_TRUE(manager.Simulator("press 4 400"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    Sleep(500);
    const std::vector<Launch> launches = manager.Launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, programFiles.Program()) << "not " << programFiles.Planted();
    EXPECT_EQ(launches[0].commandLine,
              "\"" + programFiles.Program() + "\" " + manager.DefinitionPath("Spaces"));
}

TEST(ProgramLaunch, OcrProgramReceivesThePanelAndEndsTheWaitWhileItRuns) {
    InstalledButtonManager manager;
    const std::string ocr = manager.Folder() + "apps\\ocr.exe"; // the name's case does not matter
    manager.Probe("apps\\panel.exe");
    CopyFileA((std::string(TD32_FOLDER) + "\\OCR.EXE").c_str(), ocr.c_str(), FALSE);
    manager.Define("OCR", ocr, 6, false);
    manager.Define("Panel", manager.Folder() + "apps\\panel.exe", 1, true);
    ASSERT_TRUE(manager.Start());

    ASSERT_TRUE(manager.Simulator("press 6 400"));
    WindowQuery query;
    query.title = "OCR";
    query.className = "OcrViewer";
    HWND viewer = waitForTopLevelWindow(query);
    ASSERT_NE(viewer, nullptr);
    const std::string key = manager.DefinitionPath("OCR");
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "ParentWindowHandle"),
              static_cast<DWORD>(reinterpret_cast<UINT_PTR>(manager.Panel())));
    EXPECT_EQ(readRegistryDword(HKEY_LOCAL_MACHINE, key, "CloseNotificationID"), 117u);

    char expected[400];
    std::snprintf(expected, sizeof expected,
                  "Key path: %s\r\nParentWindowHandle: 0x%08lX (TdClass)\r\nCloseNotificationID: 117",
                  key.c_str(), static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(manager.Panel())));
    EXPECT_EQ(windowText(waitForControl(viewer, 100)), expected);
    saveWindowPng(viewer, std::string(SCREENSHOT_FOLDER) + "ocr-viewer.png");
    EXPECT_TRUE(manager.Busy());
    EXPECT_FALSE(IsWindowVisible(manager.Panel()));

    // The OCR program lets the manager go on: the wait ends while it keeps running.
    ASSERT_TRUE(pressButton(waitForControl(viewer, 101)));
    EXPECT_TRUE(waitUntil([&] { return !manager.Busy() && IsWindowVisible(manager.Panel()); }, 5000));
    EXPECT_TRUE(IsWindow(viewer));
    PostMessageA(viewer, WM_CLOSE, 0, 0);
}

TEST(ProgramLaunch, ProgramThatCannotStartIsNamedAndThePanelComesBack) {
    InstalledButtonManager manager;
    // A file that exists but is no program.
    const std::string broken = manager.Folder() + "apps\\broken.exe";
    manager.Probe("apps\\panel.exe");
    HANDLE file = CreateFileA(broken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "not a program", 13, &written, nullptr);
    CloseHandle(file);
    manager.Define("Broken", broken, 8, false);
    manager.Define("Panel", manager.Folder() + "apps\\panel.exe", 1, true);
    ASSERT_TRUE(manager.Start());

    ASSERT_TRUE(manager.Simulator("press 8 400"));
    WindowQuery query;
    query.title = "Trigdesk";
    query.processId = manager.ProcessId();
    HWND box = waitForMessageBox(query);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), FormatWithText(ResourceString(34), broken));
    EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Error);
    EXPECT_TRUE(manager.Busy());
    ASSERT_TRUE(pressMessageBoxButton(box, IDOK));
    EXPECT_TRUE(waitUntil([&] { return !manager.Busy() && IsWindowVisible(manager.Panel()); }, 5000));
    EXPECT_TRUE(manager.Launches().empty());
}

// A replacer's definition is started with its "Command Line" (a registry reference here, resolved)
// and " /G" in place of its key path.
TEST(ProgramLaunch, ReplacerDefinitionGetsItsCommandLineAndG) {
    InstalledButtonManager manager;
    manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
    const std::string replacer = manager.TrigdeskPath() + "\\Replacer";
    writeRegistryString(HKEY_LOCAL_MACHINE, replacer, "Program", manager.Probe("apps\\replacer.exe"));
    const std::string replaced = manager.Probe("apps\\replaced.exe");
    const std::string definition = replacer + "\\Application Definition\\Replaced";
    writeRegistryString(HKEY_LOCAL_MACHINE, definition, "Program", replaced);
    writeRegistryDword(HKEY_LOCAL_MACHINE, definition, "Button ID", 5);
    writeRegistryString(HKEY_LOCAL_MACHINE, manager.ScannerPath() + "\\Arguments", "Line", "  -x \"a b\"");
    writeRegistryString(HKEY_LOCAL_MACHINE, definition, "Command Line",
                        "4," + manager.ScannerPath() + "\\Arguments,Line");
    ASSERT_TRUE(manager.Start(false)) << "the replacer has the panel's place: it stays hidden";

    ASSERT_TRUE(manager.Simulator("press 5 400"));
    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_EQ(manager.Launches()[0].commandLine, replaced + " -x \"a b\" /G");
}

// Puts the real pointer in the screen's corner when the test ends: left over a panel button it
// would show that button's hover look in later tests.
struct PointerParked {
    ~PointerParked() {
        pointerMoveTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
    }
};

TEST(ProgramLaunch, PropertyProgramFromTheContextMenu) {
    PointerParked parked;
    InstalledButtonManager manager;
    const std::string property = manager.Probe("apps\\settings.exe");
    manager.Define("WithProperty", manager.Probe("apps\\app.exe"), 0, true);
    manager.SetDefinitionString("WithProperty", "Property", property);
    ASSERT_TRUE(manager.Start());
    HWND button = waitForControl(manager.Panel(), FirstPanelButton);
    ASSERT_NE(button, nullptr);
    SetForegroundWindow(manager.Panel());

    // A real right click on the button opens the context menu; its Properties item by its key.
    const POINT centre = centreOnScreen(button);
    ASSERT_TRUE(pointerMoveTo(centre));
    ASSERT_TRUE(runXdotool({"click", "3"}));
    WindowQuery menu;
    menu.className = "#32768";
    ASSERT_NE(waitForTopLevelWindow(menu, 5000), nullptr);
    ASSERT_TRUE(runXdotool({"key", "p"}));

    ASSERT_TRUE(manager.WaitForLaunches(1));
    EXPECT_EQ(manager.Launches()[0].commandLine, property + " " + manager.DefinitionPath("WithProperty"));
    manager.EndProbes();
}

} // namespace
