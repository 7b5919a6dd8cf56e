#include "install/screens/StandardDlg.h"

#include "framework/WinApp.h"
#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/app/LogEvents.h"
#include "install/app/LoggedMessageBox.h"
#include "install/config/AnsiCaseFold.h"
#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Languages.h"
#include "install/config/Macros.h"
#include "install/config/MultiByteText.h"
#include "install/config/NamedKeys.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/ToolTips.h"
#include "install/res/ResourceIds.h"
#include "install/screens/ApplicationRows.h"
#include "install/screens/CompleteDlg.h"
#include "install/screens/ScreenCreation.h"
#include "install/screens/DisplayedModel.h"
#include "install/runner/InstallRunner.h"
#include "install/runner/InstallTypes.h"
#include "install/runner/DiscPlan.h"
#include "install/screens/ScreenWindows.h"

namespace {

HWND* WindowHandleOf(int installType) {
    switch (installType) {
    case kStandardInstall:
        return &StandardWindow;
    case kCustomInstall:
        return &CustomWindow;
    case kCompactInstall:
        return &CompactWindow;
    default:
        return nullptr;
    }
}

// The rows tell the screen of the install type last chosen.
void SendToCurrentScreen(int command) {
    HWND* handle = WindowHandleOf(InstallType);
    if (handle && *handle)
        SendMessageA(*handle, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void RowHover(int command) {
    SendToCurrentScreen(command);
}

void ApplicationRowClick() {
    SendToCurrentScreen(CStandardDlg::kDiskSpaceCommand);
}

void DeviceRowClick() {
    SendToCurrentScreen(CStandardDlg::kDeviceClickCommand);
}

// An installed row takes its greyed colour for the normal one and the installed check picture.
void LookInstalled(IButton& row) {
    row.m_styles[0].colour = row.m_styles[3].colour;
    row.m_checkImage = 0;
}

// Installed rows take their greyed colour for the normal one; every other row must then differ from it.
void ShowInstalledState(IButton& row, bool installed, int chosenImage) {
    if (installed) {
        LookInstalled(row);
        return;
    }
    if (row.m_styles[0].colour == row.m_styles[3].colour)
        row.m_styles[3].colour -= 1;
    row.m_checkImage = chosenImage;
}

RECT ClientRectOf(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

BEGIN_MESSAGE_MAP(CStandardDlg, ScreenFrame)
ON_WM_CLOSE()
ON_WM_MOUSEMOVE()
ON_WM_DRAWITEM()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_SELECT_INSTALL, OnInstall)
ON_BN_CLICKED(IDC_SELECT_BACK, OnSelectionBack)
ON_BN_CLICKED(IDC_SELECT_EXIT, OnExit)
ON_BN_CLICKED(IDC_SELECT_BROWSE, OnBrowseFolder)
ON_COMMAND(kDeviceHoverCommand, OnDeviceHover)
ON_COMMAND_RANGE(kFirstApplicationHoverCommand, kLastApplicationHoverCommand, OnApplicationHover)
ON_COMMAND(kDeviceClickCommand, OnDeviceClick)
ON_COMMAND(kDiskSpaceCommand, OnDiskSpace)
END_MESSAGE_MAP()

CStandardDlg::CStandardDlg() : ScreenFrame(IDD_APPLICATION_SELECTION, StandardWindow, nullptr) {
    KeepForDestruction(StandardWindow);
    StandardWindow = nullptr;
}

void CStandardDlg::SetInstallType(int installType) {
    m_installType = static_cast<unsigned short>(installType);
    if (HWND* handle = WindowHandleOf(installType))
        SetWindowHandle(*handle);
}

bool CStandardDlg::Open(int installType) {
    InstallType = installType;
    HWND* handle = WindowHandleOf(installType);
    if (handle && *handle) {
        ::ShowWindow(*handle, SW_SHOW);
        return true;
    }
    auto* screen = new CStandardDlg();
    screen->SetInstallType(installType);
    if (!CreateScreen(*screen, IDD_APPLICATION_SELECTION)) {
        delete screen;
        return false;
    }
    screen->ShowWindow(SW_SHOW);
    return true;
}

CStandardDlg::ApplicationLists CStandardDlg::ListsOnDisc() {
    ApplicationLists lists;
    lists.standard = !LanguageStore.Value("STANDARD", "OPTION").empty();
    lists.custom = !LanguageStore.Value("CUSTOM", "OPTION").empty();
    return lists;
}

bool CStandardDlg::ApplicationListsExist() {
    const ApplicationLists lists = ListsOnDisc();
    return lists.standard || lists.custom;
}

int CStandardDlg::DefaultInstallType() {
    const ApplicationLists lists = ListsOnDisc();
    return !lists.standard && lists.custom ? kCustomInstall : kStandardInstall;
}

bool CStandardDlg::LooksInstalled(const IButton& row) {
    return row.m_styles[0].colour == row.m_styles[3].colour;
}

void CStandardDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SELECT_INTRODUCTION, m_introduction);
    DDX_Control(dx, IDC_SELECT_DESCRIPTION_BOX, m_descriptionBox);
    DDX_Control(dx, IDC_SELECT_NEEDED, m_needed);
    DDX_Control(dx, IDC_SELECT_FREE, m_free);
    DDX_Control(dx, IDC_SELECT_INSTALL, m_install);
    DDX_Control(dx, IDC_SELECT_BACK, m_back);
    DDX_Control(dx, IDC_SELECT_EXIT, m_exit);
    DDX_Control(dx, IDC_SELECT_FOLDER, m_folder);
    DDX_Control(dx, IDC_SELECT_BROWSE, m_browse);
    DDX_Control(dx, IDC_SELECT_APPLICATION_ROW_TEMPLATE, m_applicationRowTemplate);
    DDX_Control(dx, IDC_SELECT_DEVICE_ROW_TEMPLATE, m_deviceRowTemplate);
    DDX_Control(dx, IDC_SELECT_SCANNER_LABEL, m_scannerLabel);
    DDX_Control(dx, IDC_SELECT_APPLICATION_LABEL, m_applicationLabel);
}

BOOL CStandardDlg::OnInitDialog() {
    const InstallTypeInfo* type = InstallTypeOf(m_installType);
    m_typeSection = type ? type->section : InstallTypeOf(kStandardInstall)->section;
    ScreenFrame::OnInitDialog(); // icons and the type's window handle
    SetWindowText(LanguageStore.Value("SYSTEM", "TITLE").c_str());
    SetTexts();
    FillFolderLabel();
    m_folder.Invalidate();
    BuildRows();
    LoadPictures();
    OnDiskSpace();
    SetUpDescriptionBox();
    return TRUE;
}

void CStandardDlg::SetTexts() {
    AddExitAndBackTips(m_exit, IDC_SELECT_EXIT, m_back, IDC_SELECT_BACK);
    SetEscapeButton(IDC_SELECT_BACK);
    m_browse.m_text = ApplyTextStyle(LanguageStore.Value(m_typeSection, "BROWSE"), m_browse);
    AddToolTip(m_hWnd, IDC_SELECT_BROWSE, m_browse.m_text, DialogFont);
    m_browse.m_text.clear();

    m_install.m_text = ApplyTextStyle(LanguageStore.Value(m_typeSection, "INSTALL"), m_install);
    AddToolTip(m_hWnd, IDC_SELECT_INSTALL, LanguageStore.Value(m_typeSection, "INSTALL TEXT"), DialogFont);

    m_scannerLabel.m_text =
        ApplyTextStyle(LanguageStore.Value(m_typeSection, "SCANNER TEXT"), m_scannerLabel);
    if (ApplicationListsExist())
        m_applicationLabel.m_text =
            ApplyTextStyle(LanguageStore.Value(m_typeSection, "APPLICATION TEXT"), m_applicationLabel);
    else
        m_applicationLabel.m_text.clear();
    m_introduction.m_text = ApplyTextStyle(LanguageStore.Value(m_typeSection, "STATICTEXT"), m_introduction);
}

std::unique_ptr<IButton> CStandardDlg::NewRow(int id, const RECT& rect) {
    auto row = std::make_unique<IButton>();
    // The rows' fonts come from their text styles, not from the dialog.
    if (!row->CreateChild("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, rect, m_hWnd, id))
        return nullptr;
    return row;
}

void CStandardDlg::BuildRows() {
    const InstallTypeInfo* type = InstallTypeOf(m_installType);
    m_plan = BuildInstallPlan(
        DiscPlanSource(type ? *type : *InstallTypeOf(kStandardInstall), DisplayedModel(), false));
    BuildDeviceRow();
    RECT rect = ClientRectOf(m_hWnd, m_applicationRowTemplate.m_hWnd);
    const LONG height = rect.bottom - rect.top;
    for (size_t index = 0; index < m_plan.applications.size(); ++index) {
        PlanRow& planned = m_plan.applications[index];
        if (!planned.listed) {
            ShowMessageBox(m_hWnd, planned.refusal, AfxGetAppName(), MB_OK);
            return;
        }
        if (!BuildApplicationRow(planned, static_cast<int>(index), rect)) {
            for (size_t rest = index; rest < m_plan.applications.size(); ++rest) {
                m_plan.applications[rest].listed = false;
                m_plan.applications[rest].refusal = "its row could not be made";
                Decide(m_plan.applications[rest]);
            }
            return;
        }
        OffsetRect(&rect, 0, height);
    }
}

void CStandardDlg::BuildDeviceRow() {
    if (!m_deviceRow) {
        m_deviceRow = NewRow(kDeviceRowId, RECT{});
        if (!m_deviceRow)
            return;
    }
    IButton& row = *m_deviceRow;
    row.MoveWindow(ClientRectOf(m_hWnd, m_deviceRowTemplate.m_hWnd));
    const PlanRow& planned = m_plan.device;
    row.m_kind = planned.toggles ? IButton::kToggleItem : IButton::kCheckItem;
    row.m_hoverArg = kDeviceHoverCommand;
    row.m_onHover = &RowHover;
    row.m_onClick = &DeviceRowClick;
    ApplyTextStyle(LanguageStore.Value(m_typeSection, "DEVICE"), row);
    row.m_text = planned.label;
    row.m_value = static_cast<int>(planned.megabytes);
    row.m_tag = planned.stored;
    row.m_folder = LanguageFolder();
    row.LoadBitmaps();
    row.Invalidate();
    ShowInstalledState(row, planned.checkImage == 0, planned.checkImage);
    row.ShowWindow(SW_SHOW);
    RefreshControlArea(m_hWnd, row.m_hWnd);
    m_deviceRowTemplate.ShowWindow(SW_HIDE);
}

bool CStandardDlg::BuildApplicationRow(const PlanRow& planned, int index, const RECT& rect) {
    std::unique_ptr<IButton> row = NewRow(kFirstApplicationRowId + index, rect);
    if (!row)
        return false;
    row->m_hoverArg = kFirstApplicationHoverCommand + index;
    row->m_onHover = &RowHover;
    row->m_onClick = &ApplicationRowClick;
    ApplyTextStyle(planned.text, *row);
    row->m_text = planned.label;
    row->m_kind = planned.toggles ? IButton::kToggleItem : IButton::kCheckItem;
    row->m_value = static_cast<int>(planned.megabytes);
    row->m_tag = planned.stored;
    IButton& shown = *(m_rows[index] = std::move(row));
    shown.ShowWindow(SW_SHOW);
    shown.m_folder = LanguageFolder();
    shown.LoadBitmaps();
    shown.Invalidate();
    ShowInstalledState(shown, planned.checkImage == 0, planned.checkImage);
    return true;
}

void CStandardDlg::TakeTicks() {
    for (const auto& [index, row] : m_rows)
        SetChosen(m_plan.applications[index], row->m_checkImage == 2);
}

void CStandardDlg::ShowRowInstalled(const PlanRow& row) {
    IButton* button = row.device ? m_deviceRow.get() : nullptr;
    if (!row.device) {
        const auto found = m_rows.find(row.index);
        button = found == m_rows.end() ? nullptr : found->second.get();
        m_plan.applications[row.index] = row;
    } else {
        m_plan.device = row;
    }
    if (!button)
        return;
    LookInstalled(*button);
    RefreshControlArea(m_hWnd, button->m_hWnd);
    button->m_value = 0;
}

void CStandardDlg::LoadPictures() {
    LoadBackground(false);
    LoadButtonPictures(m_exit, "ExitLogo_0.bmp", "ExitLogo_1.bmp", "ExitLogo_2.bmp");
    LoadButtonPictures(m_back, "BackLogo_0.bmp", "BackLogo_1.bmp", "BackLogo_2.bmp");
    LoadButtonPictures(m_install, "Install_0.bmp", "Install_1.bmp", "Install_2.bmp");
    LoadButtonPictures(m_browse, "BrowseIcon_0.bmp", "BrowseIcon_1.bmp", "BrowseIcon_2.bmp");
}

void CStandardDlg::SetUpDescriptionBox() {
    m_look =
        ParseDescriptionBoxLook(LanguageStore.Value(m_typeSection, "DESCRIPTION WINDOW"), AnsiLeadBytes());
    ShapeDescriptionBox();
    m_descriptionBox.ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    // An empty box is no description: it appears with the first one, as after any move over the
    // background.
    m_descriptionBox.ShowWindow(SW_HIDE);
}

void CStandardDlg::ShapeDescriptionBox() {
    RECT client;
    m_descriptionBox.GetClientRect(&client);
    HRGN region = CreateRoundRectRgn(client.left, client.top, client.right, client.bottom,
                                     ScaledPixels(m_hWnd, m_look.cornerWidth),
                                     ScaledPixels(m_hWnd, m_look.cornerHeight));
    // The window owns the region from here on.
    if (region && !SetWindowRgn(m_descriptionBox.m_hWnd, region, FALSE))
        DeleteObject(region);
}

void CStandardDlg::OnScaleChanged() {
    ShapeDescriptionBox();
}

void CStandardDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (id != IDC_SELECT_DESCRIPTION_BOX) {
        ScreenFrame::OnDrawItem(id, item);
        return;
    }
    HDC dc = item->hDC;
    HBRUSH fill = CreateSolidBrush(m_look.fillColour);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(m_descriptionBox.m_hWnd, region) != ERROR)
        FillRgn(dc, region, fill);
    // The 100 % box's lengths at the screen's scale.
    const auto scaled = [this](int pixels) { return ScaledPixels(m_hWnd, pixels); };
    const int cornerWidth = scaled(m_look.cornerWidth);
    const int cornerHeight = scaled(m_look.cornerHeight);
    HPEN pen = CreatePen(PS_SOLID, scaled(2), m_look.borderColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, fill);

    RECT rect;
    m_descriptionBox.GetClientRect(&rect);
    OffsetRect(&rect, scaled(1), scaled(1));
    rect.right -= scaled(1);
    rect.bottom -= scaled(1);
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight);

    RECT textRect = rect;
    OffsetRect(&textRect, -textRect.left, -textRect.top);
    OffsetRect(&textRect, cornerWidth / 4, cornerHeight / 4);
    textRect.right -= cornerWidth / 2;
    textRect.bottom -= cornerHeight / 2;
    InflateRect(&textRect, -scaled(3), -scaled(3));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_look.textColour);
    const std::string text = m_descriptionBox.GetWindowText();
    DrawTextA(dc, text.c_str(), -1, &textRect, DT_WORDBREAK);

    SetBkMode(dc, oldMode);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteObject(fill);
    DeleteObject(region);
}

HBRUSH CStandardDlg::OnCtlColor(HDC dc, HWND window, UINT kind) {
    HBRUSH brush = ScreenFrame::OnCtlColor(dc, window, kind);
    return window == m_deviceRowTemplate.m_hWnd ? WhiteBrush() : brush;
}

LRESULT CStandardDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A setup program may also tell this screen directly that it has finished.
    EndsSetupWait(m_hWnd, message, wParam, lParam);
    return ScreenFrame::WindowProc(message, wParam, lParam);
}

void CStandardDlg::ShowBoxText(const std::string& text) {
    m_descriptionBox.SetWindowText(text.c_str());
    RefreshControlArea(m_hWnd, m_descriptionBox.m_hWnd);
}

void CStandardDlg::OnDeviceHover() {
    m_descriptionBox.ShowWindow(SW_SHOW);
    TextStyle scratch[4];
    ShowBoxText(TextAfterFirstComma(StyleText(LanguageStore.Value(m_typeSection, "DEVICE"), scratch),
                                    AnsiLeadBytes()));
}

void CStandardDlg::OnApplicationHover(UINT command) {
    const auto row = m_rows.find(static_cast<int>(command) - kFirstApplicationHoverCommand);
    if (row == m_rows.end())
        return;
    m_descriptionBox.ShowWindow(SW_SHOW);
    // The description is found through the record: the first application in key order that has it.
    const std::string name = ApplicationOfRecord(ApStore.Section("APPLICATION"), row->second->m_tag);
    if (!name.empty()) {
        // AP.INI and Language.ini may spell the name's letters beyond ASCII in different cases.
        const std::string* key = KeyNamed(LanguageStore, m_typeSection, name, AnsiCaseFold);
        ShowBoxText(ApplicationDescription(key ? *LanguageStore.Find(m_typeSection, *key) : std::string(),
                                           m_installType == kCustomInstall, AnsiLeadBytes()));
    }
    m_descriptionBox.Invalidate();
    m_descriptionBox.UpdateWindow();
    RefreshControlArea(m_hWnd, m_descriptionBox.m_hWnd);
}

void CStandardDlg::OnMouseMove(UINT flags, POINT point) {
    m_descriptionBox.ShowWindow(SW_HIDE);
    if (!m_descriptionBox.GetWindowText().empty())
        ShowBoxText("");
    ScreenFrame::OnMouseMove(flags, point);
}

void CStandardDlg::OnDeviceClick() {
    if (m_typeSection != "STANDARD" && m_deviceRow)
        RefreshControlArea(m_hWnd, m_deviceRow->m_hWnd);
}

void CStandardDlg::OnSelectionBack() {
    const ApplicationLists lists = ListsOnDisc();
    if (lists.standard && lists.custom) {
        if (InstallTypeWindow)
            ::ShowWindow(InstallTypeWindow, SW_SHOW);
    } else if (StandardWindow || CustomWindow) {
        ::ShowWindow(MainMenuWindow, SW_SHOW);
    }
    ShowWindow(SW_HIDE);
}

void CStandardDlg::OnInstall() {
    TakeTicks();
    RunnerScreen screen;
    screen.window = m_hWnd;
    screen.installed = [this](const PlanRow& row) { ShowRowInstalled(row); };
    const RunReport report = RunInstallation(m_plan, m_freeSpace, RunAnswers::User, screen);
    if (report.interrupted)
        return; // the screen may be gone
    // The restart is Windows' to carry out; whatever the user chose, the screen stays as it is.
    if (report.restartWanted) {
        const INT_PTR answer = CCompleteDlg().DoModal();
        LogEvent(std::string("completion screen: ") + (answer == 240 ? "restart now"
                                                       : answer == 0 ? "restart later"
                                                                     : "closed without a choice"));
    }
    OnDiskSpace();
}
