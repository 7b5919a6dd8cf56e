#pragma once
// A program started by a test. The destructor ends it if it is still running, so a failing test
// leaves no process behind.

#include "testsupport/Wait.h"

#include <windows.h>

#include <string>

namespace testsupport {

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // commandLine as the program receives it (build it with commandLine() from CommandLine.h);
    // an empty workingFolder keeps the test's own. False (and GetLastError) when it cannot start.
    bool start(const std::string& commandLine, const std::string& workingFolder = {});
    bool running() const;
    // True when the process ended within the time-out.
    bool waitForExit(unsigned timeoutMs = defaultTimeoutMs);
    // The exit code once ended; STILL_ACTIVE while running.
    DWORD exitCode() const;
    DWORD id() const { return info_.dwProcessId; }
    HANDLE handle() const { return info_.hProcess; }
    // Terminates the process if it still runs and waits until it is gone.
    void kill();

  private:
    void close();
    PROCESS_INFORMATION info_{};
};

} // namespace testsupport
