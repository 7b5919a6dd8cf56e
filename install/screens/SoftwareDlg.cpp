#include "install/screens/SoftwareDlg.h"

#include "install/config/CommaParts.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ToolTips.h"
#include "install/res/ResourceIds.h"
#include "install/screens/ScreenWindows.h"
#include "install/screens/StandardDlg.h"

BEGIN_MESSAGE_MAP(CSoftwareDlg, ScreenFrame)
ON_WM_CLOSE()
ON_BN_CLICKED(IDC_TYPE_STANDARD, OnStandard)
ON_BN_CLICKED(IDC_TYPE_CUSTOM, OnCustom)
ON_BN_CLICKED(IDC_TYPE_COMPACT, OnCompact)
ON_BN_CLICKED(IDC_TYPE_BACK, OnBack)
ON_BN_CLICKED(IDC_TYPE_EXIT, OnExit)
END_MESSAGE_MAP()

CSoftwareDlg::CSoftwareDlg()
    : ScreenFrame(IDD_INSTALL_TYPE, InstallTypeWindow, &HoverRelay<&InstallTypeWindow>) {
    InstallTypeWindow = nullptr;
}

void CSoftwareDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TYPE_STANDARD, m_standard);
    DDX_Control(dx, IDC_TYPE_CUSTOM, m_custom);
    DDX_Control(dx, IDC_TYPE_BACK, m_back);
    DDX_Control(dx, IDC_TYPE_EXIT, m_exit);
    DDX_Control(dx, IDC_TYPE_INTRODUCTION, m_introduction);
    DDX_Control(dx, IDC_TYPE_HOVER_TEXT, m_hoverText);
    DDX_Control(dx, IDC_TYPE_COMPACT, m_compact);
}

BOOL CSoftwareDlg::OnInitDialog() {
    ScreenFrame::OnInitDialog(); // icons and InstallTypeWindow
    SetWindowText(LanguageStore.Value("SYSTEM", "TITLE").c_str());

    AddExitAndBackTips(m_exit, IDC_TYPE_EXIT, m_back, IDC_TYPE_BACK);
    SetEscapeButton(IDC_TYPE_BACK);

    SetDescriptionLabel(m_hoverText);
    m_standard.m_text = ApplyTextStyle(LanguageStore.Value("SOFTWARE", "STANDARD"), m_standard);
    DescribeButton(m_standard, "SOFTWARE", "STANDARD TEXT");
    m_custom.m_text = ApplyTextStyle(LanguageStore.Value("SOFTWARE", "CUSTOM"), m_custom);
    DescribeButton(m_custom, "SOFTWARE", "CUSTOM TEXT");
    m_compact.m_text = ApplyTextStyle(LanguageStore.Value("SOFTWARE", "COMPACT"), m_compact);
    m_compactAvailable = m_compact.m_text.empty() ? 0 : 1;
    if (m_compactAvailable)
        DescribeButton(m_compact, "SOFTWARE", "COMPACT TEXT");
    else
        ::DestroyWindow(GetDlgItem(IDC_TYPE_COMPACT));

    m_introduction.m_text = ApplyTextStyle(LanguageStore.Value("SOFTWARE", "STATICTEXT"), m_introduction);
    m_hoverText.m_text.clear();

    LoadBackground(false);
    LoadButtonPictures(m_exit, "ExitLogo_0.bmp", "ExitLogo_1.bmp", "ExitLogo_2.bmp");
    LoadButtonPictures(m_back, "BackLogo_0.bmp", "BackLogo_1.bmp", "BackLogo_2.bmp");
    LoadButtonPictures(m_standard, "InstallSTD_0.bmp", "InstallSTD_1.bmp", "InstallSTD_2.bmp");
    LoadButtonPictures(m_custom, "InstallCtm_0.bmp", "InstallCtm_1.bmp", "InstallCtm_2.bmp");
    if (m_compactAvailable)
        LoadButtonPictures(m_compact, "InstallCompact_0.bmp", "InstallCompact_1.bmp", "InstallCompact_2.bmp");
    return TRUE;
}

void CSoftwareDlg::Choose(int installType) {
    if (CStandardDlg::Open(installType))
        ShowWindow(SW_HIDE);
}

void CSoftwareDlg::OnStandard() {
    Choose(kStandardInstall);
}

void CSoftwareDlg::OnCustom() {
    Choose(kCustomInstall);
}

void CSoftwareDlg::OnCompact() {
    Choose(kCompactInstall);
}
