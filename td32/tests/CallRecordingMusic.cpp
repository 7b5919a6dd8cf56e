// A Music.dll for tests: the program that loads it writes down, in "calls.log" beside itself, its
// notification-area calls and the changes of its message filter, one line each, and still makes
// them. The exports that "Planted.ini" beside it names under [Missing exports] look absent, as on
// an older system.
#include "td32/tests/PlantedMusic.h"

#include <shellapi.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

typedef BOOL(WINAPI* WindowFilterProc)(HWND window, UINT message, DWORD action, void* details);
typedef BOOL(WINAPI* ProcessFilterProc)(UINT message, DWORD action);

std::string programFolder;
WindowFilterProc windowFilter = nullptr;
ProcessFilterProc processFilter = nullptr;

void Record(const char* format, ...) {
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    HANDLE log = CreateFileA((programFolder + "calls.log").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(log, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    WriteFile(log, "\n", 1, &written, nullptr);
    CloseHandle(log);
}

BOOL WINAPI RecordNotifyIcon(DWORD operation, PNOTIFYICONDATAA icon) {
    Record("Shell_NotifyIconA %lu %s", operation, IsWindow(icon->hWnd) ? "window" : "no-window");
    return Shell_NotifyIconA(operation, icon);
}

BOOL WINAPI RecordWindowFilter(HWND window, UINT message, DWORD action, void* details) {
    Record("ChangeWindowMessageFilterEx %lu %u %lu",
           static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)), message, action);
    return windowFilter(window, message, action, details);
}

BOOL WINAPI RecordProcessFilter(UINT message, DWORD action) {
    Record("ChangeWindowMessageFilter %u %lu", message, action);
    return processFilter(message, action);
}

FARPROC WINAPI LookUp(HMODULE library, LPCSTR name) {
    FARPROC found = GetProcAddress(library, name);
    if (HIWORD(reinterpret_cast<UINT_PTR>(name)) == 0 || found == nullptr) {
        return found;
    }
    if (GetPrivateProfileIntA("Missing exports", name, 0, (programFolder + "Planted.ini").c_str()) != 0) {
        return nullptr;
    }
    if (std::strcmp(name, "ChangeWindowMessageFilterEx") == 0) {
        windowFilter = reinterpret_cast<WindowFilterProc>(reinterpret_cast<void (*)()>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&RecordWindowFilter));
    }
    if (std::strcmp(name, "ChangeWindowMessageFilter") == 0) {
        processFilter = reinterpret_cast<ProcessFilterProc>(reinterpret_cast<void (*)()>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&RecordProcessFilter));
    }
    return found;
}

} // namespace

void PlantInProgram(HMODULE program) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(program, path, sizeof path);
    programFolder = path;
    programFolder.erase(programFolder.find_last_of('\\') + 1);
    ReplaceImport(program, "shell32.dll", "Shell_NotifyIconA",
                  reinterpret_cast<const void*>(&RecordNotifyIcon));
    ReplaceImport(program, "kernel32.dll", "GetProcAddress", reinterpret_cast<const void*>(&LookUp));
}
