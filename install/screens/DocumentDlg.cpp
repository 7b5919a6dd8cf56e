#include "install/screens/DocumentDlg.h"

#include "framework/LateBound.h"
#include "framework/WinApp.h"
#include "install/config/CommaParts.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ToolTips.h"
#include "install/res/ResourceIds.h"
#include "install/screens/DocumentList.h"
#include "install/screens/ScreenWindows.h"

BEGIN_MESSAGE_MAP(CDocumentDlg, ScreenFrame)
ON_BN_CLICKED(IDC_DOC_MANUAL, OnManual)
ON_BN_CLICKED(IDC_DOC_FAQ, OnFaq)
ON_BN_CLICKED(IDC_DOC_BACK, OnBack)
ON_BN_CLICKED(IDC_DOC_EXIT, OnExit)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDocumentDlg::CDocumentDlg() : ScreenFrame(IDD_DOCUMENTS, DocumentWindow, &HoverRelay<&DocumentWindow>) {
    DocumentWindow = nullptr;
}

void CDocumentDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_DOC_MANUAL, m_manual);
    DDX_Control(dx, IDC_DOC_FAQ, m_faq);
    DDX_Control(dx, IDC_DOC_HEADER, m_header);
    DDX_Control(dx, IDC_DOC_DESCRIPTION, m_description);
    DDX_Control(dx, IDC_DOC_BACK, m_back);
    DDX_Control(dx, IDC_DOC_EXIT, m_exit);
}

BOOL CDocumentDlg::OnInitDialog() {
    ScreenFrame::OnInitDialog(); // icons and DocumentWindow
    SetWindowText(LanguageStore.Value("SYSTEM", "TITLE").c_str());

    AddExitAndBackTips(m_exit, IDC_DOC_EXIT, m_back, IDC_DOC_BACK);
    SetEscapeButton(IDC_DOC_BACK);

    m_header.m_text = ApplyTextStyle(LanguageStore.Value("DOCUMENT", "STATICTEXT"), m_header);
    m_description.m_text.clear();
    SetDescriptionLabel(m_description);

    m_manual.m_text = ApplyTextStyle(LanguageStore.Value("DOCUMENT", "MANUAL"), m_manual);
    DescribeButton(m_manual, "DOCUMENT", "MANUAL TEXT");
    m_faq.m_text = ApplyTextStyle(LanguageStore.Value("DOCUMENT", "FAQ"), m_faq);
    DescribeButton(m_faq, "DOCUMENT", "FAQ TEXT");

    LoadBackground(true);
    LoadButtonPictures(m_exit, "ExitLogo_0.bmp", "ExitLogo_1.bmp", "ExitLogo_2.bmp");
    LoadButtonPictures(m_back, "BackLogo_0.bmp", "BackLogo_1.bmp", "BackLogo_2.bmp");
    LoadButtonPictures(m_manual, "Manual_0.bmp", "Manual_1.bmp", "Manual_2.bmp");
    LoadButtonPictures(m_faq, "FAQ_0.bmp", "FAQ_1.bmp", "FAQ_2.bmp");
    return TRUE;
}

void CDocumentDlg::OnManual() {
    OpenDocument("MANUAL FILES", m_manual);
}

void CDocumentDlg::OnFaq() {
    OpenDocument("FAQ FILES", m_faq);
}

void CDocumentDlg::OpenDocument(const std::string& listKey, IButton& button) {
    HMENU loaded = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_DOCUMENT_MENU));
    HMENU popup = loaded ? GetSubMenu(loaded, 0) : nullptr;
    if (!popup) {
        if (loaded)
            DestroyMenu(loaded);
        return;
    }
    RECT rect;
    button.GetClientRect(&rect);
    button.ClientToScreen(&rect);

    const std::vector<DocumentEntry> documents = DocumentEntries(LanguageStore, listKey);
    for (size_t i = 0; i < documents.size(); ++i) {
        const UINT command = ID_DOCUMENT_FIRST + static_cast<UINT>(i);
        if (i == 0)
            ModifyMenuA(popup, ID_DOCUMENT_FIRST, MF_BYCOMMAND | MF_STRING, command,
                        documents[i].caption.c_str());
        else
            AppendMenuA(popup, MF_STRING, command, documents[i].caption.c_str());
    }

    UINT choice = ID_DOCUMENT_FIRST;
    if (documents.size() >= 2)
        choice = static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD, rect.left,
                                                  rect.top + (rect.bottom - rect.top), 0, m_hWnd, nullptr));
    if (choice >= ID_DOCUMENT_FIRST && choice - ID_DOCUMENT_FIRST < documents.size()) {
        // Always the current language's folder, even where the pictures came from the default one.
        const std::string path = LanguageFolder() + documents[choice - ID_DOCUMENT_FIRST].file;
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.lpVerb = "open";
        info.lpFile = path.c_str();
        info.nShow = SW_SHOW;
        late::ShellExecuteExA(&info);
        // The hand comes back once the pointer has left the button.
        button.m_hoverCursor = button.m_arrowCursor;
    }
    DestroyMenu(loaded);
}
