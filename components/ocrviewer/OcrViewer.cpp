// OCR.EXE: the sample installation's OCR program. It shows what the button manager handed it: its
// command line (the definition's key path), and the panel window and close notification the
// manager wrote into that key. "Let the button manager go on" sends the panel WM_USER + 5 with
// 0x515, which ends the manager's wait while this program keeps running.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int TextId = 100;
const int ReleaseId = 101;
const UINT ReleaseWaitMessage = WM_USER + 5;
const WPARAM ReleaseWaitCode = 0x515;

HWND parentWindow = nullptr;

// The command line after the program's own name, as one text: a key path has spaces of its own.
std::string Arguments() {
    const char* line = GetCommandLineA();
    if (*line == '"') {
        const char* end = std::strchr(line + 1, '"');
        line = end != nullptr ? end + 1 : line + std::strlen(line);
    } else {
        while (*line != '\0' && *line != ' ' && *line != '\t') {
            ++line;
        }
    }
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    return line;
}

bool ReadDword(HKEY key, const char* name, DWORD& value) {
    DWORD size = sizeof value;
    DWORD type = 0;
    return RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
               ERROR_SUCCESS &&
           type == REG_DWORD;
}

std::string Describe(const std::string& keyPath) {
    std::string text = "Key path: " + keyPath + "\r\n";
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return text + "The definition key cannot be opened.";
    }
    DWORD window = 0;
    DWORD notification = 0;
    char line[160];
    if (ReadDword(key, "ParentWindowHandle", window)) {
        parentWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(window));
        char className[64] = "";
        GetClassNameA(parentWindow, className, sizeof className);
        std::snprintf(line, sizeof line, "ParentWindowHandle: 0x%08lX (%s)\r\n", window,
                      IsWindow(parentWindow) ? className : "no window");
        text += line;
    } else {
        text += "ParentWindowHandle: none\r\n";
    }
    if (ReadDword(key, "CloseNotificationID", notification)) {
        std::snprintf(line, sizeof line, "CloseNotificationID: %lu", notification);
        text += line;
    } else {
        text += "CloseNotificationID: none";
    }
    RegCloseKey(key);
    return text;
}

LRESULT CALLBACK ViewerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == ReleaseId && parentWindow != nullptr) {
            PostMessageA(parentWindow, ReleaseWaitMessage, ReleaseWaitCode, 0);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    const std::string description = Describe(Arguments());

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ViewerProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "OcrViewer";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("OcrViewer", "OCR", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                CW_USEDEFAULT, CW_USEDEFAULT, 560, 170, nullptr, nullptr, instance, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HWND text = CreateWindowA("STATIC", description.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 530, 70,
                              window, reinterpret_cast<HMENU>(TextId), instance, nullptr);
    HWND release =
        CreateWindowA("BUTTON", "Let the button manager go on", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 90,
                      220, 26, window, reinterpret_cast<HMENU>(ReleaseId), instance, nullptr);
    SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(release, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EnableWindow(release, parentWindow != nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    // Space lets the button manager go on.
    SetFocus(release);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
