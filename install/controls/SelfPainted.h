// The paint paths of a skinned control that draws its whole client area itself: the owner-draw
// request its screen reflects, its own WM_PAINT and WM_PRINTCLIENT (the screen composing its first
// frame) all end in the control's Paint(dc, rect). Its focus cue, shown once the keyboard is used,
// is repainted with the focus and the window's focus-cue state. Assistive software reads the
// control's Accessible() facts: what it draws rather than the window's own text and class.
#pragma once

#include "framework/AccessibleWindow.h"
#include "install/controls/ControlRepaint.h"

#include <windows.h>

// The message-map entries of the keyboard, focus-cue and accessibility handlers below.
#define ON_SELF_PAINTED_KEYS_AND_ACCESS()                                                                    \
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)                                                                  \
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)                                                                        \
    ON_MESSAGE(WM_KEYUP, OnKeyUp)                                                                            \
    ON_MESSAGE(WM_SETFOCUS, OnFocusChange)                                                                   \
    ON_MESSAGE(WM_KILLFOCUS, OnFocusChange)                                                                  \
    ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUiState)                                                            \
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)

template <class Base, class Control> class SelfPainted : public Base {
  public:
    void DrawItem(LPDRAWITEMSTRUCT item) override { Self().Paint(item->hDC, item->rcItem); }

  protected:
    void OnPaint() {
        PaintClientArea(this->m_hWnd, [this](HDC dc, RECT client) { Self().Paint(dc, client); });
    }
    // Draws into the given dc; TRUE: drawn, so the screen leaves out the control's own paint.
    LRESULT OnPrintClient(WPARAM dc, LPARAM) {
        RECT client;
        ::GetClientRect(this->m_hWnd, &client);
        Self().Paint(reinterpret_cast<HDC>(dc), client);
        return TRUE;
    }

    // The screen shows focus cues (hidden until the keyboard is first used); the screen keeps
    // the state for its controls.
    bool FocusCuesHidden() const {
        return ::SendMessageA(::GetParent(this->m_hWnd), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
    }
    // Only a control the keyboard visits (with a tab stop) shows one.
    bool FocusCueShown() const {
        return ::GetFocus() == this->m_hWnd && (::GetWindowLongA(this->m_hWnd, GWL_STYLE) & WS_TABSTOP) &&
               !FocusCuesHidden();
    }
    // A dotted frame just inside the edge, drawn rather than inverted: painting it twice over the
    // same pixels changes nothing.
    static void DrawFocusCue(HDC dc, const RECT& rect, COLORREF colour) {
        HPEN pen = CreatePen(PS_DOT, 1, colour);
        HGDIOBJ previousPen = SelectObject(dc, pen);
        HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
        SetBkMode(dc, oldMode);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        DeleteObject(pen);
    }
    // WM_SETFOCUS, WM_KILLFOCUS: with the cue hidden, as for a mouse user, no pixel changes.
    LRESULT OnFocusChange(WPARAM, LPARAM) {
        const LRESULT result = this->Default();
        if (FocusCuesHidden())
            return result;
        RefreshControlArea(::GetParent(this->m_hWnd), this->m_hWnd);
        if (::GetFocus() == this->m_hWnd)
            Self().OnKeyboardFocus();
        return result;
    }
    LRESULT OnUpdateUiState(WPARAM, LPARAM) {
        const LRESULT result = this->Default();
        if (::GetFocus() == this->m_hWnd)
            RefreshControlArea(::GetParent(this->m_hWnd), this->m_hWnd);
        return result;
    }
    // Enter goes to the focused control itself: the screens have no default button.
    LRESULT OnGetDlgCode(WPARAM, LPARAM lParam) {
        const LRESULT code = this->Default();
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            return code | DLGC_WANTMESSAGE;
        return code;
    }
    // Space acts on its release, as a button does; Enter at once. Neither reaches the control's
    // class, whose own click would leave out what the skinned control does on a click.
    LRESULT OnKeyDown(WPARAM key, LPARAM) {
        if (key == VK_RETURN) {
            Self().Press();
            return 0;
        }
        return key == VK_SPACE ? 0 : this->Default();
    }
    LRESULT OnKeyUp(WPARAM key, LPARAM) {
        if (key != VK_SPACE)
            return this->Default();
        Self().Press();
        return 0;
    }

    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam) {
        const LRESULT answer = AnswerAccessibleObject(this->m_hWnd, wParam, lParam, &FactsOf);
        return answer ? answer : this->Default();
    }

  private:
    static AccessibleFacts FactsOf(HWND window) {
        auto* control = static_cast<Control*>(CWnd::FromHandlePermanent(window));
        return control ? control->Accessible() : AccessibleFacts{};
    }
    Control& Self() { return static_cast<Control&>(*this); }
};
