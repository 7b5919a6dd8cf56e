#include "install/screens/InstallDlg.h"

#include "framework/LateBound.h"
#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/app/LogEvents.h"
#include "install/app/LoggedMessageBox.h"
#include "install/config/CaptionText.h"
#include "install/config/CommaParts.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/LanguageMenu.h"
#include "install/config/Languages.h"
#include "install/config/Macros.h"
#include "install/config/MultiByteText.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/PictureLookup.h"
#include "install/controls/ToolTips.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/detect/ShellOpen.h"
#include "install/res/ResourceIds.h"
#include "install/runner/DispatchingWaits.h"
#include "install/screens/DisplayedModel.h"
#include "install/screens/DocumentDlg.h"
#include "install/runner/InstallRunner.h"
#include "install/screens/ScreenWindows.h"
#include "install/screens/ScreenCreation.h"
#include "install/screens/SoftwareDlg.h"
#include "install/screens/StandardDlg.h"

namespace {

constexpr int kAcrobatUnavailableStyle = 8;

bool AcrobatSetupOnDisc() {
    return !LanguageStore.Value("INSTALL", "ACROBAT EXE").empty();
}

enum class AcrobatStart { Failed, Started, HandedOver };

// The Acrobat Reader setup, read as an install record; process is set when Started.
AcrobatStart StartAcrobatSetup(HANDLE& process) {
    const SetupCommand command = ReadSetupCommand(LanguageStore.Value("INSTALL", "ACROBAT EXE"));
    LogEvent(RunStartEvent("Acrobat Reader", command.file, command.parameters, 1));
    process = nullptr;
    if (!ShellOpen(command.file, command.parameters, process)) {
        LogEvent("run Acrobat Reader: the shell could not start it: " + ErrorWithText(GetLastError()));
        return AcrobatStart::Failed;
    }
    return process ? AcrobatStart::Started : AcrobatStart::HandedOver;
}

} // namespace

void PrepareScreenTexts() {
    BuildTextStyles();
    const std::string model = DisplayedModel();
    const std::pair<const char*, const char*> texts[] = {
        {"SYSTEM", "TITLE"},    {"INSTALL", "STATICTEXT"}, {"DOCUMENT", "MANUAL TEXT"}, {"REBOOT", "CAPTION"},
        {"STANDARD", "DEVICE"}, {"CUSTOM", "DEVICE"},      {"COMPACT", "DEVICE"},
    };
    for (const auto& [section, key] : texts)
        ExpandModelNames(LanguageStore.Value(section, key), model);
    // The title is every screen's caption and the exit question's: cut once to what the platform takes.
    std::string& title = LanguageStore.Value("SYSTEM", "TITLE");
    title = CaptionText(title, AnsiLeadBytes());
}

BEGIN_MESSAGE_MAP(CInstallDlg, ScreenFrame)
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_BN_CLICKED(IDC_MAIN_INSTALL_SOFTWARE, OnInstallSoftware)
ON_BN_CLICKED(IDC_MAIN_ACROBAT, OnInstallAcrobat)
ON_BN_CLICKED(IDC_MAIN_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_MAIN_DOCUMENTS, OnDocuments)
ON_BN_CLICKED(IDC_MAIN_EXIT, OnExitQuestion)
ON_CBN_SELCHANGE(IDC_MAIN_LANGUAGE_LIST, OnLanguageChange)
ON_COMMAND(kAcrobatHoverCommand, OnAcrobatHover)
ON_COMMAND(kWebLinkCommand, OnWebLink)
END_MESSAGE_MAP()

CInstallDlg::CInstallDlg(CWnd*) : ScreenFrame(IDD_MAIN_MENU, MainMenuWindow, &HoverRelay<&MainMenuWindow>) {
    MainMenuWindow = nullptr;
    InstallationMessage = RegisterWindowMessageA("KestrixInstallation");
    MenuResult = 0;
}

void CInstallDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MAIN_LANGUAGE_LIST, m_languageList);
    DDX_Control(dx, IDC_MAIN_INSTALL_SOFTWARE, m_installSoftware);
    DDX_Control(dx, IDC_MAIN_ACROBAT, m_acrobat);
    DDX_Control(dx, IDC_MAIN_BROWSE, m_browse);
    DDX_Control(dx, IDC_MAIN_DOCUMENTS, m_documents);
    DDX_Control(dx, IDC_MAIN_EXIT, m_exit);
    DDX_Control(dx, IDC_MAIN_WEB_LINK, m_webLink);
    DDX_Control(dx, IDC_MAIN_DESCRIPTION, m_description);
    DDX_Control(dx, IDC_MAIN_ACROBAT_INSTALLED, m_acrobatInstalled);
    DDX_Control(dx, IDC_MAIN_LANGUAGE_CAPTION, m_languageCaption);
    DDX_Control(dx, IDC_MAIN_TEXT, m_mainText);
    DDX_Control(dx, IDC_MAIN_LANGUAGE_PICTURE, m_languagePicture);
}

BOOL CInstallDlg::OnInitDialog() {
    ScreenFrame::OnInitDialog(); // icons and MainMenuWindow

    // The styles start from the 100 % font; each control scales it to its screen's scale.
    DialogFont = DialogFont100();

    FillLanguageList(m_languageList);
    PrepareScreenTexts();
    SetWindowText(LanguageStore.Value("SYSTEM", "TITLE").c_str());
    SetTexts();

    if (!LanguageListShown()) {
        m_languageCaption.ShowWindow(SW_HIDE);
        m_languageList.ShowWindow(SW_HIDE);
        m_languagePicture.ShowWindow(SW_HIDE);
    }
    m_acrobatInstalled.ShowWindow(SW_HIDE); // shown only while the Acrobat button is hovered

    LoadPictures();
    RefreshControlArea(m_hWnd, m_languageCaption.m_hWnd);
    RefreshControlArea(m_hWnd, m_mainText.m_hWnd);
    RefreshControlArea(m_hWnd, m_webLink.m_hWnd);
    return TRUE;
}

void CInstallDlg::SetTexts() {
    SetDescriptionLabel(m_description);

    m_installSoftware.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "SOFTWARE"), m_installSoftware);
    DescribeButton(m_installSoftware, "INSTALL", "SOFTWARE TEXT");

    m_acrobat.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "ACROBAT"), m_acrobat);
    DescribeButton(m_acrobat, "INSTALL", "ACROBAT TEXT");
    if (!AcrobatSetupOnDisc()) {
        // No installer on this disc: the button only names the product, greyed, and describes nothing.
        // The name is the styled text's first field: before the style prefix's comma stands only the
        // prefix, which style 8 replaces.
        ApplyTextStyle(kAcrobatUnavailableStyle, m_acrobat);
        m_acrobat.m_text = CommaFields(m_acrobat.m_text, 1, AnsiLeadBytes())[0];
        m_acrobat.SetWindowText(m_acrobat.m_text.c_str());
        m_acrobat.m_hoverArg = 0;
        m_acrobat.m_onHover = nullptr;
    }
    UpdateAcrobatInstalled();

    m_browse.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "BROWSECD"), m_browse);
    DescribeButton(m_browse, "INSTALL", "BROWSECD TEXT");
    m_documents.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "DOCUMENTS"), m_documents);
    DescribeButton(m_documents, "INSTALL", "DOCUMENTS TEXT");

    m_webLink.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "WWW"), m_webLink);
    m_webLink.SetWindowText(m_webLink.m_text.c_str());
    m_webLink.m_mode = IStatic::kLink;
    m_webLink.m_clickArg = kWebLinkCommand;
    m_webLink.m_onClick = &HoverRelay<&MainMenuWindow>;
    m_webLink.ModifyStyle(0, WS_TABSTOP); // the keyboard reaches the link as the pointer does

    // The exit text is "tip,question": the button shows only its pictures.
    m_exit.m_text = ApplyTextStyle(LanguageStore.Value("SYSTEM", "EXIT"), m_exit);
    AddToolTip(m_hWnd, IDC_MAIN_EXIT, TextBeforeFirstComma(m_exit.m_text, AnsiLeadBytes()), DialogFont);
    m_exit.m_text.clear();
    SetEscapeButton(IDC_MAIN_EXIT);

    m_languagePicture.m_text =
        ApplyTextStyle(LanguageStore.Value("INSTALL", "LANGUAGE ICON"), m_languagePicture);
    AddToolTip(m_hWnd, IDC_MAIN_LANGUAGE_PICTURE, m_languagePicture.m_text, DialogFont);
    m_languagePicture.m_text.clear();

    m_description.m_text.clear();
    m_description.SetWindowText("");
    m_mainText.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "STATICTEXT"), m_mainText);
    m_languageCaption.m_text = ApplyTextStyle(LanguageStore.Value("INSTALL", "LANGUAGE"), m_languageCaption);
}

void CInstallDlg::LoadPictures() {
    LoadBackground(false);

    const char* acrobatNormal = "InstallAcrobat_0.bmp";
    if (!AcrobatSetupOnDisc()) {
        if (GetFileAttributesA((DefaultLanguageFolder() + "InstallAcrobat_3.bmp").c_str()) !=
            INVALID_FILE_ATTRIBUTES) {
            acrobatNormal = "InstallAcrobat_3.bmp";
            m_acrobat.EnableWindow(FALSE);
        } else {
            m_acrobat.ShowWindow(SW_HIDE);
        }
    }
    LoadButtonPictures(m_exit, "ExitLogo_0.bmp", "ExitLogo_1.bmp", "ExitLogo_2.bmp");
    LoadButtonPictures(m_installSoftware, "installSW_0.bmp", "installSW_1.bmp", "installSW_2.bmp");
    LoadButtonPictures(m_acrobat, acrobatNormal, "InstallAcrobat_1.bmp", "InstallAcrobat_2.bmp");
    LoadButtonPictures(m_browse, "BrowseCD_0.bmp", "BrowseCD_1.bmp", "BrowseCD_2.bmp");
    LoadButtonPictures(m_documents, "ViewDoc_0.bmp", "ViewDoc_1.bmp", "ViewDoc_2.bmp");

    m_languagePicture.m_mode = IStatic::kPicture;
    // A missing picture matters only where the language list is offered.
    if (!LoadPictureWithFallback(m_languagePicture.m_picture, LanguageFolder(), "Languages.bmp") &&
        LanguageListShown())
        ShowMessageBox(m_hWnd, "Languages.bmp not found", "Error", MB_OK | MB_ICONERROR);
}

void CInstallDlg::UpdateAcrobatInstalled() {
    std::string record = LanguageStore.Value("INSTALL", "ACROBAT EXE");
    ExpandMacros(record);
    const int installed = CheckInstallKey(record, false, kInstallKeyTest);
    if (!record.empty())
        LogEvent(InstalledCheckEvent("Acrobat Reader", record, false, installed, AnsiLeadBytes()));
    if (installed == kInstallKeyPresent)
        m_acrobatInstalled.m_text =
            ApplyTextStyle(LanguageStore.Value("INSTALL", "ACROBAT INSTALLED TEXT"), m_acrobatInstalled);
    else
        m_acrobatInstalled.m_text.clear();
    m_acrobatInstalled.SetWindowText(m_acrobatInstalled.m_text.c_str());
}

void CInstallDlg::OnMouseMove(UINT flags, POINT point) {
    const bool described = !m_description.m_text.empty();
    ScreenFrame::OnMouseMove(flags, point);
    if (described)
        m_acrobatInstalled.ShowWindow(SW_HIDE);
}

void CInstallDlg::OnAcrobatHover() {
    ShowDescription(LanguageStore.Value("INSTALL", "ACROBAT TEXT"));
    m_acrobatInstalled.ShowWindow(SW_SHOW);
}

void CInstallDlg::OnDestroy() {
    ScreenFrame::OnDestroy();
    SetupRunning = 0;
    DestroySecondaryScreens();
}

void CInstallDlg::OnInstallSoftware() {
    const CStandardDlg::ApplicationLists lists = CStandardDlg::ListsOnDisc();
    if (InstallTypeWindow) {
        ::ShowWindow(InstallTypeWindow, SW_SHOW);
    } else if (lists.standard && lists.custom) {
        auto* screen = new CSoftwareDlg();
        if (!CreateScreen(*screen, IDD_INSTALL_TYPE)) {
            delete screen; // without its template the menu stays where it is
            return;
        }
        screen->ShowWindow(SW_SHOW);
    } else if (!CStandardDlg::Open(CStandardDlg::DefaultInstallType())) {
        return;
    }
    ShowWindow(SW_HIDE);
}

void CInstallDlg::OnInstallAcrobat() {
    ShowWindow(SW_MINIMIZE);
    EnableWindow(FALSE);

    HANDLE process = nullptr;
    const AcrobatStart start = StartAcrobatSetup(process);
    if (start == AcrobatStart::Failed) {
        ShowMessageBox(m_hWnd, "Execute can't run", "ERROR", MB_OK);
    } else if (start == AcrobatStart::Started) {
        DispatchUntilProcessEnds(process);
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        LogEvent("run Acrobat Reader: its process ended with exit code " + std::to_string(code));
        CloseHandle(process);
    } else {
        LogEvent("run Acrobat Reader: the shell handed it to a running program; nothing to wait for");
    }
    UpdateAcrobatInstalled();

    EnableWindow(TRUE);
    ShowWindow(SW_SHOWNORMAL);
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(m_hWnd);
}

void CInstallDlg::OnBrowse() {
    ShellOpenAndWait(ProgramFolder);
}

void CInstallDlg::OnDocuments() {
    if (DocumentWindow) {
        ::ShowWindow(DocumentWindow, SW_SHOW);
    } else {
        auto* screen = new CDocumentDlg();
        if (!CreateScreen(*screen, IDD_DOCUMENTS)) {
            delete screen; // without its template the menu stays where it is
            return;
        }
        screen->ShowWindow(SW_SHOW);
    }
    ShowWindow(SW_HIDE);
}

void CInstallDlg::OnWebLink() {
    late::ShellExecuteA(nullptr, nullptr, m_webLink.m_text.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

// Alt+F4 or the system menu: the question, as the exit button asks it.
void CInstallDlg::OnClose() {
    OnExitQuestion();
}

void CInstallDlg::OnExitQuestion() {
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(m_hWnd);
    SetupRunning = 0;
    // "tip,question" behind the style prefix: the prefix goes first, or its comma would be taken for
    // the tip's. A message box has no styles of its own.
    TextStyle unused[4];
    const std::string question =
        TextAfterFirstComma(StyleText(LanguageStore.Value("SYSTEM", "EXIT"), unused), AnsiLeadBytes());
    const std::string title = LanguageStore.Value("SYSTEM", "TITLE");
    if (ShowMessageBox(m_hWnd, question, title, MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    if (MainMenuWindow)
        EndDialog(0);
    MenuResult = 1;
    WakeRunSequence();
}

void CInstallDlg::OnLanguageChange() {
    const std::string code = SelectedLanguageSwitch(m_languageList);
    if (code.empty())
        return;
    DestroySecondaryScreens();
    SwitchLanguage(code); // MenuResult = 240
    EndDialog(240);
    WakeRunSequence();
}

void CInstallDlg::WakeRunSequence() {
    PostMessage(WM_NULL);
}
