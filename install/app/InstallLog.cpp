#include "install/app/InstallLog.h"

#include "install/app/LogLine.h"

#include <windows.h>

#include <vector>

namespace {

bool g_started = false;
std::vector<std::string> g_kept;

std::string LogPath() {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder)
        return std::string();
    return std::string(folder) + kInstallLogName;
}

// Appends, shared with readers and with a second installer; nothing is reported when it fails.
void Append(const std::string& lines) {
    const std::string path = LogPath();
    if (path.empty() || lines.empty())
        return;
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(file);
}

LogTime Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LogTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

} // namespace

void LogEvent(const std::string& event) {
    std::string line = LogLine(Now(), event);
    if (g_started)
        Append(line);
    else
        g_kept.push_back(std::move(line));
}

void StartLogFile() {
    if (g_started)
        return;
    g_started = true;
    std::string lines;
    for (const std::string& line : g_kept)
        lines += line;
    g_kept.clear();
    Append(lines);
}
