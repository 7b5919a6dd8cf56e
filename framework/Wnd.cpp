#include "framework/Wnd.h"

#include <unordered_map>
#include <vector>

namespace {

// One user-interface thread per program, so one map for the process.
std::unordered_map<HWND, CWnd*>& HandleMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The message being handled, innermost last, for Default().
struct CurrentMessage {
    CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<CurrentMessage>& MessageStack() {
    static std::vector<CurrentMessage> stack;
    return stack;
}

} // namespace

CWnd::~CWnd() {
    if (!m_hWnd || FromHandlePermanent(m_hWnd) != this)
        return;
    // The object is half gone: the window gets its own procedure back before it is destroyed, so its
    // last messages never reach this object.
    HWND hwnd = m_hWnd;
    if (m_superProc)
        UnsubclassWindow();
    else
        Detach();
    if (IsWindow(hwnd))
        ::DestroyWindow(hwnd);
}

CWnd* CWnd::s_objectInCreation = nullptr;

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto it = HandleMap().find(hwnd);
    return it == HandleMap().end() ? nullptr : it->second;
}

void CWnd::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    HandleMap()[hwnd] = this;
}

void CWnd::Detach() {
    if (m_hWnd)
        HandleMap().erase(m_hWnd);
    m_hWnd = nullptr;
}

void CWnd::HookWindowProc() {
    m_superProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return FALSE;
    Attach(hwnd);
    PreSubclassWindow();
    HookWindowProc();
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    if (hwnd && m_superProc) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
        m_superProc = nullptr;
    }
    Detach();
    return hwnd;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::CreateChild(const char* className, const char* text, DWORD style, const RECT& rect, HWND parent,
                       UINT id) {
    if (m_hWnd)
        return FALSE;
    HWND hwnd =
        CreateWindowExA(0, className, text, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        GetModuleHandleA(nullptr), nullptr);
    if (!hwnd)
        return FALSE;
    if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_superProc)
        return CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    const auto& stack = MessageStack();
    if (stack.empty() || stack.back().wnd != this)
        return 0;
    const CurrentMessage& current = stack.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

static HWND OwnerDrawControl(UINT message, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
        return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
        return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    case WM_COMPAREITEM:
        return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    default:
        return nullptr;
    }
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND control = OwnerDrawControl(message, lParam);
    CWnd* child = control ? FromHandlePermanent(control) : nullptr;
    return child && child->OnChildNotify(message, wParam, lParam, result);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The parent's own map first, so a screen that draws one of its controls itself gets the request
    // even when that control is bound to a plain framework object.
    if (ProcessWindowMessage(message, wParam, lParam, result))
        return true;
    return ReflectToChild(message, wParam, lParam, result);
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    LRESULT result = 0;
    if (!ReflectToChild(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(item), result))
        Default();
}

bool CWnd::ProcessWindowMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

std::string CWnd::GetWindowText() const {
    const int length = GetWindowTextLengthA(m_hWnd);
    std::string text(length + 1, '\0');
    const int copied = ::GetWindowTextA(m_hWnd, &text[0], length + 1);
    text.resize(copied > 0 ? copied : 0);
    return text;
}

void CWnd::ClientToScreen(RECT* rect) const {
    MapWindowPoints(m_hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(RECT* rect) const {
    MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

static BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add) {
    const DWORD old = static_cast<DWORD>(GetWindowLongA(hwnd, index));
    const DWORD now = (old & ~remove) | add;
    if (now == old)
        return FALSE;
    SetWindowLongA(hwnd, index, static_cast<LONG>(now));
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add) {
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add);
}

LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);

    MessageStack().push_back({wnd, message, wParam, lParam});
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    MessageStack().pop_back();

    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
        wnd->UnsubclassWindow();
        if (wnd != CWnd::s_objectInCreation)
            wnd->PostNcDestroy();
    }
    return result;
}
