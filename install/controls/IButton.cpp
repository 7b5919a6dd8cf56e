#include "install/controls/IButton.h"

#include "framework/LateBound.h"
#include "install/app/Globals.h"
#include "install/config/DecimalText.h"
#include "install/config/Stores.h"
#include "install/controls/ControlPointer.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/SharedCursor.h"
#include "install/controls/StyleFonts.h"
#include "install/controls/PictureLookup.h"
#include "install/controls/ScaledDialog.h"
#include "install/controls/ToolTips.h"

#include <oleacc.h>

#include <cstdlib>
#include <cstring>

namespace {

// The thread of one sound: it owns its copy of the path and nothing else.
DWORD WINAPI PlaySoundThread(void* path) {
    late::PlaySoundA(static_cast<const char*>(path), nullptr, SND_ASYNC | SND_NOWAIT);
    std::free(path);
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(IButton, CButton)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_SELF_PAINTED_KEYS_AND_ACCESS()
END_MESSAGE_MAP()

IButton::IButton() : m_handCursor(AcquireHandCursor()), m_arrowCursor(LoadCursor(nullptr, IDC_ARROW)) {
    m_hoverCursor = m_handCursor;
    SetCursor(m_arrowCursor);
    m_clickSound = DataFolder + ApStore.Value("SYSTEM", "MOUSECLICK");
    m_overSound = DataFolder + ApStore.Value("SYSTEM", "MOUSEOVER");
}

IButton::~IButton() {
    ReleaseHandCursor();
}

void IButton::PreSubclassWindow() {
    // Rows are made at run time without a tab stop; every skinned button is reached by Tab.
    ModifyStyle(0, BS_NOTIFY | BS_OWNERDRAW | WS_TABSTOP);
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    CButton::PreSubclassWindow();
}

BOOL IButton::LoadBitmaps() {
    // Each state's picture is read at its first paint: the pressed and hover ones are not part of
    // the first frame, and a list item draws none of them.
    m_statePicturesRead = 0;
    m_checkBitmapsLoaded = false;
    // A picture button never shows check pictures: a list item's are loaded now.
    if (m_kind == kCheckItem || m_kind == kToggleItem)
        LoadCheckBitmaps();
    return TRUE;
}

HDib& IButton::StatePicture(int state) {
    if (!(m_statePicturesRead & (1u << state))) {
        LoadPictureWithFallback(m_bitmaps[state], m_folder, m_fileNames[state]);
        m_statePicturesRead |= 1u << state;
    }
    return m_bitmaps[state];
}

void IButton::LoadCheckBitmaps() {
    static const char* const kToggleChecks[4] = {"CustomGarayedout.bmp", "CustomFALSE.bmp", "CustomTRUE.bmp",
                                                 "MustInstall.bmp"};
    static const char* const kOtherChecks[4] = {"StandardInstall.bmp", "CustomFALSE.bmp", "MustInstall.bmp",
                                                "MustInstall.bmp"};
    const char* const* names = m_kind == kToggleItem ? kToggleChecks : kOtherChecks;
    for (int i : {3, 0, 2, 1})
        LoadPictureWithFallback(m_checkBitmaps[i], m_folder, names[i]);
    m_checkBitmapsLoaded = true;
}

void IButton::PlayButtonSound(const std::string& path) {
    if (ReadDecimal(ApStore.Value("SYSTEM", "SOUND")) != 1)
        return;
    char* copy = static_cast<char*>(std::malloc(path.size() + 1));
    if (!copy)
        return;
    std::memcpy(copy, path.c_str(), path.size() + 1);
    HANDLE thread = CreateThread(nullptr, 0, &PlaySoundThread, copy, 0, nullptr);
    if (!thread) {
        std::free(copy);
        return;
    }
    CloseHandle(thread);
}

void IButton::Paint(HDC dc, RECT rect) {
    const TextStyle& style = m_styles[m_state];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.colour);
    const int dpi = LayoutDpiOf(m_hWnd);
    HFONT font = StyleFont(ScaledLook(style.font, dpi));
    if (m_kind == kCheckItem || m_kind == kToggleItem) {
        if (!m_checkBitmapsLoaded) // made a list item after its pictures were loaded
            LoadCheckBitmaps();
        // m_checkImage is set by the screen; an index outside the table draws no check picture.
        if (m_checkImage >= 0 && m_checkImage < 4) {
            HDib& check = m_checkBitmaps[m_checkImage];
            check.Draw(dc, 0, 0, ScaleLength(check.m_width, dpi),
                       ScaleLength(std::labs(check.m_height), dpi));
        }
        HGDIOBJ previous = SelectObject(dc, font);
        RECT label = rect;
        OffsetRect(&label, ScaleLength(m_checkBitmaps[0].m_width, dpi), ScaleLength(3, dpi));
        DrawTextA(dc, m_text.c_str(), -1, &label, 0);
        SelectObject(dc, previous);
    } else {
        StatePicture(m_state).Draw(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        HGDIOBJ previous = SelectObject(dc, font);
        DrawTextA(dc, m_text.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        SelectObject(dc, previous);
    }
    if (FocusCueShown())
        DrawFocusCue(dc, rect, style.colour);
}

void IButton::OnMouseMove(UINT, POINT point) {
    if (!PointerOverControl(m_hWnd, point)) {
        // Only while the button holds the capture during a press.
        SendMessage(WM_MOUSELEAVE);
        Default();
        return;
    }
    const bool down = LeftButtonDown();
    // A plain button does not take the hover look while a press that began elsewhere is held.
    if (m_state != kHover && (m_kind != kPicture || !down)) {
        m_state = kHover;
        SetCursor(m_hoverCursor);
        RefreshControlArea(GetParent(), m_hWnd);
        TrackPointerLeave(m_hWnd);
        if (m_onHover)
            m_onHover(m_hoverArg);
        PlayButtonSound(m_overSound);
    }
    m_state = down ? kPressed : kHover;
    Default();
}

void IButton::OnMouseLeave() {
    m_state = kNormal;
    // While a press of a plain button is in progress, leaving changes nothing but the state.
    if (m_kind == kPicture && LeftButtonDown())
        return;
    m_styles[0].font.lfUnderline = FALSE;
    RefreshControlArea(GetParent(), m_hWnd);
    SetCursor(m_arrowCursor);
    m_hoverCursor = m_handCursor;
}

void IButton::OnLButtonDown(UINT, POINT) {
    PlayButtonSound(m_clickSound);
    if (m_kind != kCheckItem)
        m_state = kPressed;
    Default();
}

bool IButton::Toggles() const {
    // A click flips pictures 1 and 2 only; a required row shows picture 3.
    return m_kind == kToggleItem && m_styles[m_state].colour != m_styles[3].colour &&
           (m_checkImage == 1 || m_checkImage == 2);
}

void IButton::Toggle() {
    // A greyed item keeps its check picture: its current style carries the greyed colour.
    if (!Toggles())
        return;
    if (m_checkImage == 1)
        m_checkImage = 2;
    else if (m_checkImage == 2)
        m_checkImage = 1;
}

AccessibleFacts IButton::Accessible() const {
    AccessibleFacts facts;
    facts.name = m_text.empty() ? ToolTipText(m_hWnd) : m_text;
    if (m_kind != kCheckItem && m_kind != kToggleItem) {
        facts.role = ROLE_SYSTEM_PUSHBUTTON;
        return facts;
    }
    facts.role = ROLE_SYSTEM_CHECKBUTTON;
    // Pictures 2 and 3 are the ticked ones, as the screen counts them.
    if (m_checkImage > 1)
        facts.state |= STATE_SYSTEM_CHECKED;
    if (!Toggles())
        facts.state |= STATE_SYSTEM_UNAVAILABLE;
    return facts;
}

void IButton::Press() {
    PlayButtonSound(m_clickSound);
    Toggle();
    m_state = kNormal;
    RefreshControlArea(GetParent(), m_hWnd);
    if (m_onClick)
        m_onClick();
    // Last: the screen's handler may destroy this button.
    ::SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

void IButton::OnKeyboardFocus() {
    if (m_onHover)
        m_onHover(m_hoverArg);
}

void IButton::OnLButtonUp(UINT, POINT) {
    Toggle();
    m_state = kNormal;
    RefreshControlArea(GetParent(), m_hWnd);
    if (m_onClick)
        m_onClick();
    Default();
}

BOOL IButton::OnSetCursor(HWND, UINT, UINT) {
    if (m_state == kHover)
        SetCursor(m_hoverCursor);
    return TRUE;
}
