#include "install/controls/ScreenFrame.h"

#include "install/app/Globals.h"
#include "install/app/LoggedMessageBox.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/PictureLookup.h"
#include "install/controls/ToolTips.h"
#include "install/config/CommaParts.h"
#include "install/controls/ScreenFocus.h"

bool KeyboardUsed = false;

BEGIN_MESSAGE_MAP(ScreenFrame, ScaledDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CTLCOLOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
ON_MESSAGE(kAddToolTipsMessage, OnAddToolTips)
ON_MESSAGE(WM_ACTIVATE, OnActivate)
ON_MESSAGE(WM_SETFOCUS, OnSetFocus)
ON_MESSAGE(WM_CHANGEUISTATE, OnChangeUiState)
ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUiState)
ON_MESSAGE(WM_QUERYUISTATE, OnQueryUiState)
ON_COMMAND_RANGE(kFirstHoverCommand, kFirstHoverCommand + kMaxDescribedButtons - 1, OnHoverCommand)
END_MESSAGE_MAP()

ScreenFrame::ScreenFrame(UINT templateId, HWND& windowHandle, void (*hoverRelay)(int))
    : ScaledDialog(templateId), m_windowHandle(&windowHandle), m_hoverRelay(hoverRelay) {}

ScreenFrame::~ScreenFrame() {
    if (m_whiteBrush)
        DeleteObject(m_whiteBrush);
}

BOOL ScreenFrame::OnInitDialog() {
    ScaledDialog::OnInitDialog();
    SetIcon(AppIcon, TRUE);
    SetIcon(AppIcon, FALSE);
    *m_windowHandle = m_hWnd;
    if (KeyboardUsed)
        m_uiState &= ~UISF_HIDEFOCUS;
    return TRUE;
}

// The screen keeps the focus-cue state itself, as the system's default processing would on
// Windows: this Wine keeps none. A top-level window's change request is its update.
LRESULT ScreenFrame::OnChangeUiState(WPARAM wParam, LPARAM) {
    SendMessage(WM_UPDATEUISTATE, wParam);
    return 0;
}

LRESULT ScreenFrame::OnUpdateUiState(WPARAM wParam, LPARAM) {
    const WORD before = m_uiState;
    const WORD flags = HIWORD(wParam) & (UISF_HIDEFOCUS | UISF_HIDEACCEL);
    if (LOWORD(wParam) == UIS_SET)
        m_uiState |= flags;
    else if (LOWORD(wParam) == UIS_CLEAR)
        m_uiState &= ~flags;
    if (m_uiState != before)
        for (HWND control = ::GetWindow(m_hWnd, GW_CHILD); control;
             control = ::GetWindow(control, GW_HWNDNEXT))
            ::SendMessageA(control, WM_UPDATEUISTATE, wParam, 0);
    return 0;
}

LRESULT ScreenFrame::OnQueryUiState(WPARAM, LPARAM) {
    return m_uiState;
}

void ScreenFrame::ShowFocusCues() {
    KeyboardUsed = true;
    SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
}

BOOL ScreenFrame::PreTranslateMessage(MSG* msg) {
    // A screen put aside while a setup runs (disabled, minimised) takes no keys, as it takes no
    // clicks: they would start what is running again.
    if (!::IsWindowEnabled(m_hWnd) || ::IsIconic(m_hWnd))
        return msg->message != WM_SYSKEYDOWN && msg->message != WM_SYSKEYUP;
    // Alt+F4 closes the screen whichever control has the focus: the language list would keep it.
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4 && (msg->lParam & (1 << 29))) {
        SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN || GetKeyState(VK_CONTROL) < 0)
        return CDialog::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    switch (key) {
    case VK_TAB:
        ShowFocusCues();
        MoveScreenFocus(m_hWnd, GetKeyState(VK_SHIFT) < 0 ? -1 : 1, true);
        return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        ShowFocusCues();
        // The language list moves its own selection.
        if (::SendMessageA(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)) & DLGC_WANTARROWS)
            break;
        MoveScreenFocus(m_hWnd, key == VK_LEFT || key == VK_UP ? -1 : 1, false);
        return TRUE;
    case VK_ESCAPE: {
        // An open list closes first.
        HWND list = msg->hwnd;
        while (list && ::GetParent(list) != m_hWnd)
            list = ::GetParent(list);
        if (list && ::SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0))
            break;
        HWND button = GetDlgItem(m_escapeId);
        if (button && ::IsWindowVisible(button) && ::IsWindowEnabled(button))
            ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_escapeId, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    case VK_SPACE:
    case VK_RETURN:
        ShowFocusCues();
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(msg);
}

LRESULT ScreenFrame::OnActivate(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(m_hWnd, focus))
            m_lastFocus = focus;
        return Default();
    }
    const LRESULT result = Default();
    PlaceFocus();
    return result;
}

// The system gives the activated screen itself the focus, which the dialog manager would pass to
// the control it remembers; the screen passes it on itself.
LRESULT ScreenFrame::OnSetFocus(WPARAM, LPARAM) {
    PlaceFocus();
    return 0;
}

void ScreenFrame::PlaceFocus() {
    // Back where the user left the screen; the first time where a reader starts, at the top left of
    // the picture (the dialog manager would take the template's first control).
    const std::vector<HWND> controls = FocusControls(m_hWnd);
    HWND wanted = controls.empty() ? nullptr : controls.front();
    for (HWND control : controls)
        if (m_lastFocus && (control == m_lastFocus || ::IsChild(control, m_lastFocus)))
            wanted = m_lastFocus;
    if (wanted)
        ::SetFocus(wanted);
}

void ScreenFrame::LoadBackground(bool missingIsWarning) {
    if (LoadScreenBitmap(m_background, "BackGround.bmp"))
        return;
    if (missingIsWarning)
        ShowMessageBox(m_hWnd, "Background.bmp not found", "Warning", MB_ICONWARNING);
    else
        ShowMessageBox(m_hWnd, "Background.bmp not found", "Error", MB_ICONERROR);
}

void ScreenFrame::LoadButtonPictures(IButton& button, const char* normal, const char* pressed,
                                     const char* hover) {
    button.m_folder = LanguageFolder();
    button.m_fileNames[0] = normal;
    button.m_fileNames[1] = pressed;
    button.m_fileNames[2] = hover;
    button.LoadBitmaps();
}

void ScreenFrame::AddExitAndBackTips(IButton& exit, int exitId, IButton& back, int backId) {
    exit.m_text = ApplyTextStyle(LanguageStore.Value("SYSTEM", "EXIT"), exit);
    AddToolTip(m_hWnd, exitId, TextBeforeFirstComma(exit.m_text, AnsiLeadBytes()), DialogFont);
    exit.m_text.clear();
    back.m_text = ApplyTextStyle(LanguageStore.Value("SYSTEM", "BACK"), back);
    AddToolTip(m_hWnd, backId, back.m_text, DialogFont);
    back.m_text.clear();
}

void ScreenFrame::DescribeButton(IButton& button, const std::string& section, const std::string& key) {
    button.m_hoverArg = kFirstHoverCommand + static_cast<int>(m_descriptionKeys.size());
    button.m_onHover = m_hoverRelay;
    m_descriptionKeys.emplace_back(section, key);
}

void ScreenFrame::ShowDescription(const std::string& styledText) {
    if (!m_descriptionLabel)
        return;
    m_descriptionLabel->m_text = ApplyTextStyle(styledText, *m_descriptionLabel);
    m_descriptionLabel->SetWindowText(m_descriptionLabel->m_text.c_str());
    RefreshControlArea(m_hWnd, m_descriptionLabel->m_hWnd);
}

void ScreenFrame::OnHoverCommand(UINT command) {
    const size_t index = command - kFirstHoverCommand;
    if (index < m_descriptionKeys.size())
        ShowDescription(LanguageStore.Value(m_descriptionKeys[index].first, m_descriptionKeys[index].second));
}

void ScreenFrame::OnBack() {
    if (MainMenuWindow)
        ::ShowWindow(MainMenuWindow, SW_SHOW);
    ShowWindow(SW_HIDE);
}

void ScreenFrame::OnExit() {
    ::SendMessageA(MainMenuWindow, WM_COMMAND, kMainMenuExitCommand, 0);
    // Declined: the question was the hidden menu's, which the system activates when it closes;
    // the keyboard belongs to this screen, which the user still sees.
    if (m_hWnd != MainMenuWindow && ::IsWindow(m_hWnd) && IsWindowVisible())
        ::SetForegroundWindow(m_hWnd);
}

void ScreenFrame::OnClose() {
    OnExit();
    Default();
}

void ScreenFrame::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    m_background.Draw(dc, 0, 0, client.right, client.bottom);
    // The first paint after showing draws the controls too, in the same paint, so that the first
    // frame that reaches the screen is the complete screen rather than the background alone.
    if (m_composeControls)
        ComposeFirstFrame(dc);
    EndPaint(m_hWnd, &ps);
}

LRESULT ScreenFrame::OnWindowPosChanging(WPARAM, LPARAM lParam) {
    if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)
        m_composeControls = true;
    return Default();
}

LRESULT ScreenFrame::OnWindowPosChanged(WPARAM, LPARAM lParam) {
    const LRESULT result = Default();
    // Just shown: painted at once, not when the queue gets to it.
    if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return result;
}

LRESULT ScreenFrame::OnAddToolTips(WPARAM, LPARAM) {
    AddPendingToolTips();
    return 0;
}

void ScreenFrame::ComposeFirstFrame(HDC dc) {
    m_composeControls = false;
    // Bottom of the z-order first, as the controls lie on the screen.
    for (HWND control = ::GetWindow(::GetWindow(m_hWnd, GW_CHILD), GW_HWNDLAST); control;
         control = ::GetWindow(control, GW_HWNDPREV)) {
        if (!::IsWindowVisible(control))
            continue;
        RECT place;
        ::GetWindowRect(control, &place);
        MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, place.left, place.top, nullptr);
        IntersectClipRect(dc, 0, 0, place.right - place.left, place.bottom - place.top);
        // Erased and drawn as its own paint would. A skinned control says it drew itself; a
        // standard one paints itself again over the same pixels, as it draws its own background.
        ::SendMessageA(control, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        const LRESULT drawn = ::SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                                             PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(dc, saved);
        if (drawn)
            ::ValidateRect(control, nullptr);
    }
}

HBRUSH ScreenFrame::WhiteBrush() {
    if (!m_whiteBrush)
        m_whiteBrush = CreateSolidBrush(RGB(255, 255, 255));
    return m_whiteBrush;
}

HBRUSH ScreenFrame::OnCtlColor(HDC, HWND window, UINT) {
    HBRUSH brush = reinterpret_cast<HBRUSH>(Default());
    return window == m_hWnd ? WhiteBrush() : brush;
}

HCURSOR ScreenFrame::OnQueryDragIcon() {
    return AppIcon;
}

void ScreenFrame::OnLButtonDown(UINT, POINT point) {
    // The window manager moves the window with the pointer as if its caption had been pressed.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}

void ScreenFrame::OnMouseMove(UINT, POINT) {
    // The pointer reached the background: the description of the last hovered button goes.
    if (m_descriptionLabel && !m_descriptionLabel->m_text.empty()) {
        m_descriptionLabel->m_text.clear();
        m_descriptionLabel->SetWindowText("");
        RefreshControlArea(m_hWnd, m_descriptionLabel->m_hWnd);
    }
    Default();
}

void ScreenFrame::OnDestroy() {
    RemoveToolTips(m_hWnd);
    if (m_whiteBrush)
        DeleteObject(m_whiteBrush);
    m_whiteBrush = nullptr;
    Default();
}
