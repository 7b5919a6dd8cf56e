#include "install/controls/IStatic.h"

#include "install/controls/ControlPointer.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/SharedCursor.h"
#include "install/controls/ScaledDialog.h"
#include "install/controls/StyleFonts.h"
#include "install/controls/ToolTips.h"

#include <oleacc.h>

BEGIN_MESSAGE_MAP(IStatic, CStatic)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_SELF_PAINTED_KEYS_AND_ACCESS()
END_MESSAGE_MAP()

IStatic::IStatic() : m_handCursor(AcquireHandCursor()), m_arrowCursor(LoadCursor(nullptr, IDC_ARROW)) {
    SetCursor(m_arrowCursor);
    for (TextStyle& style : m_styles)
        style.font = DialogFont;
}

IStatic::~IStatic() {
    ReleaseHandCursor();
}

void IStatic::PreSubclassWindow() {
    // The owner-draw value replaces the template's text alignment, which shares the same bits.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~SS_TYPEMASK) | SS_NOTIFY | SS_OWNERDRAW));
    m_text = GetWindowText();
    CStatic::PreSubclassWindow();
}

void IStatic::Paint(HDC dc, RECT rect) {
    const TextStyle& style = m_styles[m_state];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.colour);
    HFONT font = StyleFont(ScaledLook(style.font, LayoutDpiOf(m_hWnd)));
    HGDIOBJ previous = SelectObject(dc, font);
    if (m_mode == kPicture)
        m_picture.Draw(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    else
        DrawTextA(dc, m_text.c_str(), -1, &rect, DT_WORDBREAK);
    SelectObject(dc, previous);
    if (FocusCueShown())
        DrawFocusCue(dc, rect, style.colour);
}

void IStatic::OnMouseMove(UINT, POINT point) {
    if (!PointerOverControl(m_hWnd, point)) {
        SendMessage(WM_MOUSELEAVE);
    } else {
        const bool down = LeftButtonDown();
        if (m_mode == kLink && m_state == kNormal && !down) {
            // The label draws no background, so the screen repaints under it before the new look.
            m_state = kHover;
            RefreshControlArea(GetParent(), m_hWnd);
            TrackPointerLeave(m_hWnd);
        }
        if (m_mode == kLink)
            SetCursor(m_handCursor);
    }
    Default();
}

void IStatic::OnMouseLeave() {
    m_state = kNormal;
    RefreshControlArea(GetParent(), m_hWnd);
    SetCursor(m_arrowCursor);
}

AccessibleFacts IStatic::Accessible() const {
    AccessibleFacts facts;
    switch (m_mode) {
    case kLink:
        facts = {m_text, ROLE_SYSTEM_LINK, STATE_SYSTEM_LINKED};
        break;
    case kPicture:
        facts = {ToolTipText(m_hWnd), ROLE_SYSTEM_GRAPHIC, STATE_SYSTEM_READONLY};
        break;
    default:
        facts = {m_text, ROLE_SYSTEM_STATICTEXT, STATE_SYSTEM_READONLY};
        break;
    }
    return facts;
}

void IStatic::Press() {
    if (m_mode == kLink && m_onClick)
        m_onClick(m_clickArg);
}

void IStatic::OnLButtonDown(UINT, POINT) {
    Press();
    Default();
}
