#include "install/controls/WindowDpi.h"

#include "framework/SystemLibrary.h"

namespace {

template <typename Function> Function* User32Function(const char* name) {
    // user32 is loaded in every GUI process; nothing is loaded for the lookup.
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

using GetDpiForWindowCall = UINT WINAPI(HWND);
using GetDpiForMonitorCall = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);
using AdjustForDpiCall = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
using DialogBehaviourCall = BOOL WINAPI(HWND, int, int);
using ControlBehaviourCall = BOOL WINAPI(HWND, int, int);

constexpr int kEffectiveDpi = 0;    // MDT_EFFECTIVE_DPI
constexpr int kDisableAll = 1;      // DDC_DISABLE_ALL
constexpr int kDisableControls = 3; // DCDC_DISABLE_FONTUPDATE | DCDC_DISABLE_RELAYOUT

} // namespace

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT WindowDpi(HWND window) {
    static const auto forWindow = User32Function<GetDpiForWindowCall>("GetDpiForWindow");
    if (forWindow) {
        if (const UINT dpi = forWindow(window))
            return dpi;
    }
    static const auto forMonitor = [] {
        HMODULE shcore = LoadSystemLibrary("shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorCall*>(
                            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0, y = 0;
    if (forMonitor &&
        forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y) == S_OK &&
        y > 0)
        return y;
    return SystemDpi();
}

void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto forDpi = User32Function<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&rect, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

void KeepDialogManagerFromRescaling(HWND dialog) {
    static const auto forDialog = User32Function<DialogBehaviourCall>("SetDialogDpiChangeBehavior");
    static const auto forControl = User32Function<ControlBehaviourCall>("SetDialogControlDpiChangeBehavior");
    if (forDialog)
        forDialog(dialog, kDisableAll, kDisableAll);
    if (forControl)
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            forControl(child, kDisableControls, kDisableControls);
}
