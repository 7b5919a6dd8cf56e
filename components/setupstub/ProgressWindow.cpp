#include "components/setupstub/ProgressWindow.h"

#include <commctrl.h>

namespace {

const char kClassName[] = "StandInProgressWindow";
constexpr UINT_PTR kTimerId = 1;
constexpr int kBarRange = 1000;

struct Progress {
    DWORD start = 0;
    DWORD duration = 0;
    HWND bar = nullptr;
} g_progress;

LRESULT CALLBACK ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER: {
        const DWORD elapsed = GetTickCount() - g_progress.start;
        const DWORD shown = elapsed < g_progress.duration ? elapsed : g_progress.duration;
        const int position =
            g_progress.duration
                ? static_cast<int>(static_cast<ULONGLONG>(shown) * kBarRange / g_progress.duration)
                : kBarRange;
        SendMessageA(g_progress.bar, PBM_SETPOS, position, 0);
        if (elapsed >= g_progress.duration)
            DestroyWindow(hwnd);
        return 0;
    }
    case WM_CLOSE:
        return 0; // a setup in progress is not closed by the user
    case WM_DESTROY:
        KillTimer(hwnd, kTimerId);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND AddChild(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int w, int h) {
    HWND child =
        CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

} // namespace

void ShowProgress(HINSTANCE instance, const ProgressText& text, DWORD milliseconds) {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ProgressProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_WAIT);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);

    RECT frame = {0, 0, 380, 118};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&frame, style, FALSE);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    HWND window = CreateWindowExA(
        WS_EX_APPWINDOW, kClassName, text.caption.c_str(), style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    if (!window) {
        Sleep(milliseconds); // no window station: still take the time a setup takes
        return;
    }
    AddChild(window, "STATIC", text.headline.c_str(), SS_LEFT | SS_ENDELLIPSIS, 16, 14, 348, 18);
    AddChild(window, "STATIC", text.detail.c_str(), SS_LEFT | SS_PATHELLIPSIS, 16, 36, 348, 18);
    g_progress.bar = AddChild(window, PROGRESS_CLASSA, "", 0, 16, 66, 348, 20);
    SendMessageA(g_progress.bar, PBM_SETRANGE32, 0, kBarRange);
    g_progress.start = GetTickCount();
    g_progress.duration = milliseconds;

    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    UpdateWindow(window);
    SetTimer(window, kTimerId, 30, nullptr);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
