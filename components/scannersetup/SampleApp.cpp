// sample-app: the application of the sample installation's definitions. Its window shows the
// command line it was started with, so which definition started it can be seen; its title names
// the definition (the last part of the key path it received).
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

char commandLine[1024] = "";

LRESULT CALLBACK SampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        InflateRect(&client, -8, -8);
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextA(dc, commandLine, -1, &client, DT_WORDBREAK);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int showCommand) {
    std::snprintf(commandLine, sizeof commandLine, "Started with: %s", arguments);
    const char* definition = std::strrchr(arguments, '\\');
    definition = definition != nullptr ? definition + 1 : arguments;
    char title[300];
    std::snprintf(title, sizeof title, "Sample application - %s", definition);

    WNDCLASSA sampleClass = {};
    sampleClass.lpfnWndProc = SampleProc;
    sampleClass.hInstance = instance;
    sampleClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    sampleClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    sampleClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    sampleClass.lpszClassName = "SampleApplication";
    RegisterClassA(&sampleClass);
    HWND window = CreateWindowExA(0, sampleClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, 200, 200, 420,
                                  140, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
