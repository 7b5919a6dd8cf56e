#include "framework/ThreadMessages.h"

#include "framework/Wnd.h"

namespace {

BOOL CALLBACK FindShownFrameworkWindow(HWND window, LPARAM found) {
    if (!IsWindowVisible(window) || !CWnd::FromHandlePermanent(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The top-level window a key belongs to. A screen that hid itself may keep the keyboard focus
// while the screen it opened is shown: its keys go to the shown one, the active one first.
HWND KeyWindow(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (root && IsWindowVisible(root))
        return root;
    HWND shown = GetActiveWindow();
    if (!shown || !IsWindowVisible(shown) || !CWnd::FromHandlePermanent(shown)) {
        shown = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindShownFrameworkWindow, reinterpret_cast<LPARAM>(&shown));
    }
    if (!shown)
        return root;
    // The dialog manager gives the focus to the control that had it last, or to its first one.
    SetActiveWindow(shown);
    SetFocus(shown);
    HWND focus = GetFocus();
    msg.hwnd = focus && GetAncestor(focus, GA_ROOT) == shown ? focus : shown;
    return shown;
}

} // namespace

void DispatchThreadMessage(MSG& msg) {
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        CWnd* window = CWnd::FromHandlePermanent(KeyWindow(msg));
        if (window && window->PreTranslateMessage(&msg))
            return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}
