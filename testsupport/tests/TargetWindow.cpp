// A small window driven by the test-support tests from another process.
#include "testsupport/tests/TargetWindow.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int clickCount = 0;
int lastAnswer = 0;

void showStatus(HWND window) {
    const std::string status =
        "count=" + std::to_string(clickCount) + " answer=" + std::to_string(lastAnswer);
    SetDlgItemTextA(window, target::statusId, status.c_str());
}

void addControl(HWND parent, const char* className, const char* text, DWORD style, int id, int x, int y,
                int w, int h) {
    CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

void onCreate(HWND window) {
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    addControl(window, "BUTTON", "Count", BS_PUSHBUTTON, target::countButtonId, 10, 10, 90, 26);
    addControl(window, "BUTTON", "Ask", BS_PUSHBUTTON, target::askButtonId, 110, 10, 90, 26);
    addControl(window, "STATIC", "", SS_LEFT, target::statusId, 10, 50, 200, 20);
    addControl(window, "STATIC", folder, SS_LEFT, target::folderId, 10, 90, 290, 40);
    showStatus(window);
}

void onPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(RGB(target::panelRed, target::panelGreen, target::panelBlue));
    const RECT panel{target::panelLeft, target::panelTop, target::panelLeft + target::panelSize,
                     target::panelTop + target::panelSize};
    FillRect(dc, &panel, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        onCreate(window);
        return 0;
    case WM_PAINT:
        onPaint(window);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == target::countButtonId) {
            ++clickCount;
            showStatus(window);
        } else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == target::askButtonId) {
            lastAnswer = MessageBoxA(window, target::questionText, target::questionCaption,
                                     MB_YESNO | MB_ICONQUESTION);
            showStatus(window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int showBox(const char* kind) {
    const struct {
        const char* name;
        UINT style;
    } kinds[] = {{"none", 0},
                 {"error", MB_ICONERROR},
                 {"question", MB_ICONQUESTION},
                 {"warning", MB_ICONWARNING},
                 {"information", MB_ICONINFORMATION},
                 {"application", MB_USERICON}};
    MSGBOXPARAMSA box{};
    box.cbSize = sizeof box;
    box.lpszText = target::boxText;
    box.lpszCaption = target::boxCaption;
    box.lpszIcon = IDI_APPLICATION; // with no module: the system's icon of that name
    for (const auto& k : kinds)
        if (std::strcmp(kind, k.name) == 0)
            box.dwStyle = MB_OK | k.style;
    return MessageBoxIndirectA(&box);
}

bool startCopy() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string line = std::string("\"") + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

int runWindow(HINSTANCE instance, int show) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = target::className;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(
        0, target::className, target::title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, target::windowLeft,
        target::windowTop, target::windowWidth, target::windowHeight, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    if (__argc == 3 && std::strcmp(__argv[1], "--exit") == 0)
        return std::atoi(__argv[2]);
    if (__argc == 3 && std::strcmp(__argv[1], "--box") == 0)
        return showBox(__argv[2]);
    if (__argc == 2 && std::strcmp(__argv[1], "--spawn") == 0 && !startCopy())
        return 2;
    return runWindow(instance, show);
}
