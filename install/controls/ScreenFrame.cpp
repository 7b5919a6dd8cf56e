#include "install/controls/ScreenFrame.h"

#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/PictureLookup.h"

BEGIN_MESSAGE_MAP(ScreenFrame, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CTLCOLOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_COMMAND_RANGE(kFirstHoverCommand, kFirstHoverCommand + kMaxDescribedButtons - 1, OnHoverCommand)
END_MESSAGE_MAP()

ScreenFrame::ScreenFrame(UINT templateId, HWND& windowHandle, void (*hoverRelay)(int))
    : CDialog(templateId), m_windowHandle(&windowHandle), m_hoverRelay(hoverRelay) {}

ScreenFrame::~ScreenFrame() {
    if (m_whiteBrush)
        DeleteObject(m_whiteBrush);
}

BOOL ScreenFrame::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(AppIcon, TRUE);
    SetIcon(AppIcon, FALSE);
    *m_windowHandle = m_hWnd;
    return TRUE;
}

void ScreenFrame::LoadBackground(bool missingIsWarning) {
    if (LoadScreenBitmap(m_background, "BackGround.bmp"))
        return;
    if (missingIsWarning)
        MessageBoxA(m_hWnd, "Background.bmp not found", "Warning", MB_ICONWARNING);
    else
        MessageBoxA(m_hWnd, "Background.bmp not found", "Error", MB_ICONERROR);
}

void ScreenFrame::LoadButtonPictures(IButton& button, const char* normal, const char* pressed,
                                     const char* hover) {
    button.m_folder = LanguageFolder();
    button.m_fileNames[0] = normal;
    button.m_fileNames[1] = pressed;
    button.m_fileNames[2] = hover;
    button.LoadBitmaps();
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
    EndPaint(m_hWnd, &ps);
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
    if (m_whiteBrush)
        DeleteObject(m_whiteBrush);
    m_whiteBrush = nullptr;
    Default();
}
