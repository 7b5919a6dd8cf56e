#include "install/screens/CompleteDlg.h"

#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/controls/PictureLookup.h"
#include "install/res/ResourceIds.h"
#include "install/screens/SystemRestart.h"

namespace {

// Windows of the NT family let a process restart the system only with this privilege enabled.
// 0 when it is; ERROR_PRIVILEGE_NOT_HELD when the token lacks it (a deployment account without the
// right), or the error of opening the process's own token.
DWORD EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return GetLastError();
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    DWORD error = ERROR_SUCCESS;
    if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        error = GetLastError();
    else if (!AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr))
        error = GetLastError();
    else if (GetLastError() == ERROR_NOT_ALL_ASSIGNED)
        error = ERROR_PRIVILEGE_NOT_HELD;
    CloseHandle(token);
    return error;
}

bool NtFamily() {
    return (GetVersion() & 0x80000000u) == 0;
}

} // namespace

bool RestartWindows() {
    // A refused privilege is not reported: Windows then answers the request with nothing.
    if (NtFamily()) {
        const DWORD error = EnableShutdownPrivilege();
        if (error != ERROR_SUCCESS && error != ERROR_PRIVILEGE_NOT_HELD)
            return false;
    }
    RequestSystemRestart();
    return true;
}

unsigned long RestartForInstallation() {
    if (NtFamily())
        if (const DWORD error = EnableShutdownPrivilege())
            return error;
    return RequestInstallationRestart();
}

BEGIN_MESSAGE_MAP(CCompleteDlg, ScaledDialog)
ON_COMMAND(IDC_COMPLETE_RESTART_NOW, OnRestartNow)
ON_COMMAND(IDC_COMPLETE_RESTART_LATER, OnRestartLater)
ON_COMMAND(IDC_COMPLETE_OK, OnFinish)
END_MESSAGE_MAP()

CCompleteDlg::CCompleteDlg() : ScaledDialog(IDD_COMPLETE, nullptr) {}

void CCompleteDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_COMPLETE_PICTURE, m_picture);
    DDX_Control(dx, IDC_COMPLETE_TOP_TEXT, m_topText);
    DDX_Control(dx, IDC_COMPLETE_BOTTOM_TEXT, m_bottomText);
    DDX_Control(dx, IDC_COMPLETE_RESTART_LATER, m_later);
    DDX_Control(dx, IDC_COMPLETE_RESTART_NOW, m_now);
    DDX_Control(dx, IDC_COMPLETE_OK, m_ok);
}

BOOL CCompleteDlg::OnInitDialog() {
    ScaledDialog::OnInitDialog();
    SetIcon(AppIcon, TRUE);
    SetIcon(AppIcon, FALSE);

    // As written in Language.ini: these texts carry no style prefix.
    SetWindowText(LanguageStore.Value("REBOOT", "CAPTION").c_str());
    m_topText.SetWindowText(LanguageStore.Value("REBOOT", "DESCRPTION-TOP").c_str());
    m_bottomText.SetWindowText(LanguageStore.Value("REBOOT", "DESCRPTION-BOTTOM").c_str());
    m_now.SetWindowText(LanguageStore.Value("REBOOT", "RESTART-YES").c_str());
    m_now.SetCheck(BST_CHECKED);
    m_later.SetWindowText(LanguageStore.Value("REBOOT", "RESTART-NO").c_str());
    m_ok.SetWindowText(LanguageStore.Value("REBOOT", "BUTTON TEXT").c_str());

    LoadPictureWithFallback(m_picture.m_picture, LanguageFolder(), "FinishIcon.bmp");
    m_picture.m_mode = IStatic::kPicture;
    return TRUE;
}

void CCompleteDlg::OnRestartNow() {
    m_now.SetCheck(BST_CHECKED);
    m_later.SetCheck(BST_UNCHECKED);
}

void CCompleteDlg::OnRestartLater() {
    m_later.SetCheck(BST_CHECKED);
    m_now.SetCheck(BST_UNCHECKED);
}

void CCompleteDlg::OnFinish() {
    if (m_now.GetCheck() != BST_CHECKED) {
        EndDialog(kRestartLater);
        return;
    }
    EndDialog(kRestartRequested); // the window goes once this handler returns
    RestartWindows();
}
