// A program for the button manager to start: it appends one line to the file named by
// LAUNCH_PROBE_LOG, "<its own path>|<its creation time, 100 ns units>|<its whole command line>",
// then stays until the event named by LAUNCH_PROBE_EVENT is set. Without them it ends at once.
// With LAUNCH_PROBE_SEND_TO it first sends a message to every top-level window of that class and
// waits for each answer, as installers and updaters that notify all windows do.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Environment(const char* name) {
    char value[MAX_PATH] = "";
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? value : "";
}

unsigned long long CreationTime() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return static_cast<unsigned long long>(created.dwHighDateTime) << 32 | created.dwLowDateTime;
}

BOOL CALLBACK SendToWindowOfClass(HWND window, LPARAM className) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, reinterpret_cast<const char*>(className)) == 0) {
        SendMessageA(window, WM_NULL, 0, 0);
    }
    return TRUE;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    const std::string sendTo = Environment("LAUNCH_PROBE_SEND_TO");
    if (!sendTo.empty()) {
        EnumWindows(SendToWindowOfClass, reinterpret_cast<LPARAM>(sendTo.c_str()));
    }
    const std::string log = Environment("LAUNCH_PROBE_LOG");
    // Several probes may start at once: the log is opened for appending, one whole line a write.
    HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const std::string line =
            std::string(path) + "|" + std::to_string(CreationTime()) + "|" + GetCommandLineA() + "\n";
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    const std::string eventName = Environment("LAUNCH_PROBE_EVENT");
    if (!eventName.empty()) {
        HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, eventName.c_str());
        if (event != nullptr) {
            WaitForSingleObject(event, INFINITE);
            CloseHandle(event);
        }
    }
    return 0;
}
