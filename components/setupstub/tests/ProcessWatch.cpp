#include "components/setupstub/tests/ProcessWatch.h"

namespace {

UINT g_installationMessage = 0;
WatchedRun* g_run = nullptr;

LRESULT CALLBACK ListenerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_installationMessage && g_run)
        g_run->installationMessages.emplace_back(wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct WindowSearch {
    DWORD processId;
    std::string caption;
    bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->processId || !IsWindowVisible(hwnd))
        return TRUE;
    char caption[256] = {};
    GetWindowTextA(hwnd, caption, sizeof(caption));
    search->caption = caption;
    search->found = true;
    return FALSE;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

WatchedRun RunAndWatch(const std::string& program, const std::string& arguments, DWORD limitMilliseconds) {
    WatchedRun run;
    g_installationMessage = RegisterWindowMessageA("KestrixInstallation");
    g_run = &run;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ListenerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StandInTestListener";
    RegisterClassA(&wc);
    HWND listener = CreateWindowExA(0, wc.lpszClassName, "listener", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                    wc.hInstance, nullptr);

    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    run.started = CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process) != FALSE;
    if (run.started) {
        const DWORD begin = GetTickCount();
        for (;;) {
            WindowSearch search{process.dwProcessId, {}, false};
            if (run.windowCaption.empty()) {
                EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
                if (search.found)
                    run.windowCaption = search.caption.empty() ? std::string("(untitled)") : search.caption;
            }
            const DWORD wait = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20, QS_ALLINPUT);
            Pump();
            if (wait == WAIT_OBJECT_0) {
                run.finished = true;
                break;
            }
            if (GetTickCount() - begin > limitMilliseconds) {
                TerminateProcess(process.hProcess, 1);
                WaitForSingleObject(process.hProcess, 5000);
                break;
            }
        }
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        // Messages posted just before the end may still be on their way through the server.
        const DWORD settle = GetTickCount();
        while (GetTickCount() - settle < 300) {
            Pump();
            Sleep(10);
        }
    }
    DestroyWindow(listener);
    g_run = nullptr;
    return run;
}
