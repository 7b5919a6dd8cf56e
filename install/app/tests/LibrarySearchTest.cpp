// Libraries planted beside install.exe under the names of the system libraries it loads by name
// are never loaded: neither its late-bound ones (the button sounds' winmm.dll, the common
// controls) nor its imports.
#include "install/app/tests/FixtureDisc.h"
#include "install/res/ResourceIds.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;

namespace {

// The program file of the window's process.
std::string ImageOf(HWND window) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, windowProcessId(window));
    if (!process)
        return std::string();
    char path[MAX_PATH] = {};
    DWORD size = sizeof path;
    const bool named = QueryFullProcessImageNameA(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    return named ? path : std::string();
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(LibrarySearch, LibrariesBesideTheInstallerAreNeverLoaded) {
    FixtureDisc disc("library-search");
    ASSERT_TRUE(disc.Ready());
    // The marker works: loaded, it leaves its mark (under a name no library of this process has).
    const std::string check = disc.Path("planted-check.dll");
    ASSERT_TRUE(CopyFileA(PLANTED_LIBRARY, check.c_str(), FALSE));
    EXPECT_EQ(LoadLibraryA(check.c_str()), nullptr);
    ASSERT_TRUE(FileExists(check + ".loaded"));
    const char* planted[] = {"winmm.dll", "comctl32.dll"};
    for (const char* name : planted)
        ASSERT_TRUE(CopyFileA(PLANTED_LIBRARY, disc.Path(name).c_str(), FALSE)) << name;
    const std::string model = disc.Models().front();
    disc.ConnectScanner(model);

    // Wine prefers its own builtin copies of these libraries wherever a file of the name lies; as
    // native-first it looks for them where Windows does, the program's folder included. The
    // setting reaches a Wine process started from the Unix side.
    char overrides[1024] = {};
    GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
    ChildProcess wine;
    ASSERT_TRUE(wine.start(
        commandLine({"/usr/bin/env", "WINEDLLOVERRIDES=" + std::string(overrides) + ";winmm,comctl32=n,b",
                     "/usr/bin/wine", disc.Path("install.exe")}),
        disc.Root()));
    HWND menu = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (HWND window : findTopLevelWindows({"", "#32770", 0}))
                if (findControl(window, IDC_MAIN_INSTALL_SOFTWARE) && IsWindowVisible(window) &&
                    ImageOf(window) == disc.Path("install.exe"))
                    return (menu = window) != nullptr;
            return false;
        },
        20000));
    HANDLE installer = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, windowProcessId(menu));
    ASSERT_NE(installer, nullptr);
    // A press of a button plays its sound (winmm); the tooltips came with the menu (comctl32).
    HWND button = findControl(menu, IDC_MAIN_INSTALL_SOFTWARE);
    RECT client{};
    GetClientRect(button, &client);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right / 2, client.bottom / 2));
    Sleep(2000);
    EXPECT_EQ(WaitForSingleObject(installer, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    TerminateProcess(installer, 0);
    CloseHandle(installer);
    for (const char* name : planted)
        EXPECT_FALSE(FileExists(disc.Path(name) + ".loaded")) << name;
}

} // namespace
