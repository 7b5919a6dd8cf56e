#include "install/app/InstallLog.h"

#include "install/app/LogLine.h"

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

// Appends, shared with readers and with a second installer. The handle stays open for the
// process's life; each line goes to the system at once, nothing is held in the process.
HANDLE LogFile() {
    if (!g_opened) {
        g_opened = true;
        if (g_path.empty())
            g_path = DefaultLogPath();
        if (!g_path.empty())
            g_file = CreateFileA(g_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    return g_file;
}

LogTime Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LogTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

} // namespace

void SetLogFile(const std::string& path) {
    g_path = path;
}

void LogEvent(const std::string& event) {
    HANDLE file = LogFile();
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string line = LogLine(Now(), GetCurrentProcessId(), event);
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
