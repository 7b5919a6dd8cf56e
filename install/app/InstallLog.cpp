#include "install/app/InstallLog.h"

#include "install/app/LogLine.h"
#include "install/app/LoggedMessageBox.h"

#include <windows.h>

namespace {

std::string g_path;
HANDLE g_file = INVALID_HANDLE_VALUE;
bool g_opened = false; // tried once: a log that cannot be opened is not tried at every line

std::string DefaultLogPath() {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder)
        return std::string();
    return std::string(folder) + kInstallLogName;
}

// Appends, shared with readers and with a second installer.
HANDLE OpenForAppending(const std::string& path) {
    if (path.empty())
        return INVALID_HANDLE_VALUE;
    return CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

LogTime Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LogTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

void WriteLine(HANDLE file, const std::string& event) {
    const std::string line = LogLine(Now(), GetCurrentProcessId(), event);
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The handle stays open for the process's life; each line goes to the system at once, nothing is
// held in the process. A /log file that cannot be opened gives way to the default one, which says
// so first: the deployment that looks for its log finds the reason there.
HANDLE LogFile() {
    if (g_opened)
        return g_file;
    g_opened = true;
    const std::string fallback = DefaultLogPath();
    const std::string named = g_path.empty() ? fallback : g_path;
    g_file = OpenForAppending(named);
    if (g_file == INVALID_HANDLE_VALUE && named != fallback) {
        const DWORD error = GetLastError();
        g_file = OpenForAppending(fallback);
        if (g_file != INVALID_HANDLE_VALUE)
            WriteLine(g_file, "the log file " + named + " cannot be opened, " + ErrorWithText(error) +
                                  ": the log is written to " + fallback + " instead");
    }
    return g_file;
}

} // namespace

void SetLogFile(const std::string& path) {
    g_path = path;
}

void LogEvent(const std::string& event) {
    HANDLE file = LogFile();
    if (file == INVALID_HANDLE_VALUE)
        return;
    WriteLine(file, event);
}
