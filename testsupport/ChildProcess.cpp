#include "testsupport/ChildProcess.h"

#include <vector>

namespace testsupport {

ChildProcess::~ChildProcess() {
    kill();
    close();
}

bool ChildProcess::start(const std::string& commandLine, const std::string& workingFolder) {
    kill();
    close();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0'); // CreateProcessA may write into its command line
    // Suspended until it is in the job, so nothing it starts can escape.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &info_)) {
        info_ = {};
        return false;
    }
    job_ = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job_ != nullptr)
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    if (job_ != nullptr && info_.hProcess != nullptr)
        AssignProcessToJobObject(job_, info_.hProcess);
    if (info_.hThread != nullptr) {
        ResumeThread(info_.hThread);
        CloseHandle(info_.hThread);
        info_.hThread = nullptr;
    }
    return true;
}

bool ChildProcess::running() const {
    return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::waitForExit(unsigned timeoutMs) {
    return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD ChildProcess::exitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess != nullptr)
        GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void ChildProcess::kill() {
    if (job_ != nullptr)
        TerminateJobObject(job_, 1);
    if (!running())
        return;
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, defaultTimeoutMs);
}

void ChildProcess::close() {
    if (info_.hProcess != nullptr)
        CloseHandle(info_.hProcess);
    if (job_ != nullptr)
        CloseHandle(job_);
    info_ = {};
    job_ = nullptr;
}

} // namespace testsupport
