#pragma once
// A program started by a test, in a job of its own so that the programs it starts belong to it too.
// The destructor ends them all if they are still running, so a failing test leaves no process behind.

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
    // Terminates the process and everything it started, and waits until the process is gone.
    void kill();

  private:
    void close();
    PROCESS_INFORMATION info_{};
    HANDLE job_ = nullptr;
};

} // namespace testsupport
