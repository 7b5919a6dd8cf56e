// Runs a program under test and watches it from a hidden top-level window of the test: whether
// the program showed a visible window (and its caption), the "KestrixInstallation" messages that
// reached the test window, and the exit code.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

struct WatchedRun {
    bool started = false;
    bool finished = false; // false: killed after the time limit
    DWORD exitCode = 0;
    std::string windowCaption; // of the first visible window the program showed; empty if none
    std::vector<std::pair<WPARAM, LPARAM>> installationMessages;
};

WatchedRun RunAndWatch(const std::string& program, const std::string& arguments,
                       DWORD limitMilliseconds = 20000);

// The Windows form (Z: drive) of a path of the build machine.
std::string WindowsPath(const std::string& unixPath);
