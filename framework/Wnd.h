// CWnd: an HWND and the C++ object that handles its messages.
//
// Windows created or subclassed through this class are kept in a handle map, so the one window
// procedure of the framework finds the object of every message. Messages go through the virtual
// WindowProc, then the class's message map (most derived first), then the window's previous procedure.
#pragma once

#include "framework/MessageMap.h"

#include <string>

class CWnd {
  public:
    CWnd() = default;
    // An object that still owns a live window destroys it: a screen deleted with its owner must not
    // leave its window behind.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }

    // The object attached to a window by this framework, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Set by CDialog::Create for its object while the dialog manager makes the window: should the
    // window go before that returns (a control it cannot make), the object is only detached, without
    // PostNcDestroy, and stays its creator's.
    static CWnd* s_objectInCreation;

    // Takes over an existing window (a dialog's control): attaches it, runs PreSubclassWindow once,
    // then routes its messages through this object. Fails when hwnd is null or already attached.
    BOOL SubclassWindow(HWND hwnd);
    // Gives the window back its previous procedure and detaches it.
    HWND UnsubclassWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A key for this top-level window before it is translated and dispatched; TRUE when taken here.
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
    // The previous window procedure (the control's class, or the dialog manager).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message now being handled.
    LRESULT Default();

    BOOL DestroyWindow();
    // Creates a child window of the class on the parent and binds it to this object (PreSubclassWindow
    // runs as for a dialog's control). FALSE when creation or binding fails; no window is left then.
    BOOL CreateChild(const char* className, const char* text, DWORD style, const RECT& rect, HWND parent,
                     UINT id);

    // Thin conveniences over the Win32 calls of the same names.
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    std::string GetWindowText() const;
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(RECT* rect) const;
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, (LPARAM)icon));
    }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, (WPARAM)font, redraw); }
    BOOL ModifyStyle(DWORD remove, DWORD add);
    BOOL ModifyStyleEx(DWORD remove, DWORD add);

  protected:
    // Called by SubclassWindow before the window's messages reach this object.
    virtual void PreSubclassWindow() {}
    // Called once the window is gone (after WM_NCDESTROY); the object may delete itself here.
    virtual void PostNcDestroy() {}
    // A parent's owner-draw message about this control (WM_DRAWITEM, WM_DELETEITEM, WM_COMPAREITEM),
    // sent here when the parent's message map leaves it; true when handled.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The message map, then child reflection. True when something handled the message.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The message map; DECLARE_MESSAGE_MAP overrides it. The root has no entries.
    virtual bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Default handlers for the mapped messages: the previous window procedure.
    int OnCreate(LPCREATESTRUCTA) { return (int)Default(); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(HDC) { return (BOOL)Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnMouseMove(UINT, POINT) { Default(); }
    void OnMouseLeave() { Default(); }
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnLButtonUp(UINT, POINT) { Default(); }
    BOOL OnSetCursor(HWND, UINT, UINT) { return (BOOL)Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    HBRUSH OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    // An owner-drawn child's draw request: the child's own DrawItem when it has one, else the
    // previous window procedure. A parent that maps WM_DRAWITEM sees every request first.
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);

    // Attaches the handle to this object in the map without touching the window procedure.
    void Attach(HWND hwnd);
    void Detach();
    // Routes the window's messages through the framework's procedure, keeping the previous one.
    void HookWindowProc();

    WNDPROC m_superProc = nullptr;

  private:
    // Hands an owner-draw message to the framework object of the control it is about.
    static bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    friend LRESULT CALLBACK FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK FrameworkWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
