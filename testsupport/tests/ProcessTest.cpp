#include "testsupport/tests/TargetProcess.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(ChildProcess, ReportsTheExitCode) {
    ChildProcess process;
    ASSERT_TRUE(target::start(process, {"--exit", "42"}));
    ASSERT_TRUE(process.waitForExit());
    EXPECT_FALSE(process.running());
    EXPECT_EQ(process.exitCode(), 42u);
}

TEST(ChildProcess, StartsInTheGivenWorkingFolder) {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "testsupport folder with spaces";
    CreateDirectoryA(folder.c_str(), nullptr);
    {
        ChildProcess process;
        HWND window = target::startWindow(process, folder);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(windowText(findControl(window, target::folderId)), folder);
    }
    EXPECT_TRUE(RemoveDirectoryA(folder.c_str()));
}

TEST(ChildProcess, EndsAProgramThatDoesNotExitInTime) {
    HANDLE handle = nullptr;
    DWORD id = 0;
    {
        ChildProcess process;
        ASSERT_NE(target::startWindow(process), nullptr);
        EXPECT_FALSE(process.waitForExit(200));
        EXPECT_TRUE(process.running());
        EXPECT_EQ(process.exitCode(), STILL_ACTIVE);
        id = process.id();
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), process.handle(), GetCurrentProcess(), &handle,
                                    SYNCHRONIZE, FALSE, 0));
    } // the destructor ends it
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_OBJECT_0);
    CloseHandle(handle);
    WindowQuery leftOver;
    leftOver.processId = id;
    leftOver.visibleOnly = false;
    EXPECT_EQ(findTopLevelWindow(leftOver), nullptr);
}

TEST(ChildProcess, EndsTheProgramsItStartedToo) {
    WindowQuery anyTarget;
    anyTarget.className = target::className;
    DWORD id = 0;
    {
        ChildProcess process;
        ASSERT_TRUE(target::start(process, {"--spawn"}));
        id = process.id();
        ASSERT_TRUE(waitUntil([&] { return findTopLevelWindows(anyTarget).size() == 2; }));
    }
    // Nothing of either copy is left, hidden windows included.
    anyTarget.visibleOnly = false;
    EXPECT_TRUE(waitUntil([&] { return findTopLevelWindows(anyTarget).empty(); })) << "started by " << id;
}

TEST(ChildProcess, FailsToStartAMissingProgram) {
    ChildProcess process;
    EXPECT_FALSE(process.start(commandLine({"C:\\no such folder\\missing.exe"})));
    EXPECT_FALSE(process.running());
    EXPECT_FALSE(process.waitForExit(0));
}
