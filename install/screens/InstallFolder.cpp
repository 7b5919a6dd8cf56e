// The installation folder and disk space of the application selection screen: the folder label,
// the browse button and the free and needed space that the install command compares.
#include "install/screens/StandardDlg.h"

#include "framework/LateBound.h"
#include "install/app/Globals.h"
#include "install/app/LoggedMessageBox.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/config/MultiByteText.h"
#include "install/controls/ControlRepaint.h"
#include "install/runner/FreeSpace.h"
#include "install/screens/FolderPath.h"
#include "install/screens/SpaceText.h"

namespace {

void ShowError(HWND owner, const char* text) {
    ShowMessageBox(owner, text, "Error", MB_ICONERROR);
}

// The folder browser opens on the current installation folder.
int CALLBACK SelectInstallPath(HWND browser, UINT message, LPARAM, LPARAM) {
    if (message == BFFM_INITIALIZED)
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(InstallPath.c_str()));
    return 0;
}

std::string InstallPathOf(const std::string& chosen) {
    const DWORD attributes = GetFileAttributesA(chosen.c_str());
    const bool namesFile = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return InstallPathFromChoice(chosen, namesFile, AnsiLeadBytes());
}

} // namespace

void CStandardDlg::FillFolderLabel() {
    m_folder.m_text = ApplyTextStyle(LanguageStore.Value(m_typeSection, "FOLDER"), m_folder);
    const size_t at = FindInText(m_folder.m_text, "%1", 0, AnsiLeadBytes());
    if (at == std::string::npos) {
        ShowError(m_hWnd, "[STANDARD] Folder error");
        return;
    }
    m_folder.m_text.replace(at, 2, InstallPath);
    m_folder.SetWindowText(m_folder.m_text.c_str());
}

void CStandardDlg::OnDiskSpace() {
    const LeadByteTable& lead = AnsiLeadBytes();
    const std::string drive = InstallPath.substr(0, 1);
    const float freeMegabytes = FreeMegabytesOn(InstallPath);
    if (freeMegabytes != m_freeSpace) {
        m_freeSpace = freeMegabytes;
        const SpaceLine line =
            FreeSpaceLine(ApplyTextStyle(LanguageStore.Value(m_typeSection, "DISKSPACE"), m_free), drive,
                          freeMegabytes, lead);
        if (line.placeholderMissing)
            ShowError(m_hWnd, "[STANDARD] DiskSpace error");
        m_free.m_text = line.text;
        m_free.SetWindowText(line.text.c_str());
        RefreshControlArea(m_hWnd, m_free.m_hWnd);
    }

    TakeTicks();
    const long long needed = m_plan.NeededMegabytes();
    const SpaceLine line = NeededSpaceLine(
        ApplyTextStyle(LanguageStore.Value(m_typeSection, "NEEDED"), m_needed), drive, needed, lead);
    if (line.placeholderMissing)
        ShowError(m_hWnd, "[STANDARD] Needed error");
    m_needed.m_text = line.text;
    if (static_cast<float>(needed) != m_neededSpace) {
        m_neededSpace = static_cast<float>(needed);
        RefreshControlArea(m_hWnd, m_needed.m_hWnd);
    }
}

void CStandardDlg::OnBrowseFolder() {
    // S_FALSE (already initialised) counts too: every success is paired with an uninitialise.
    const bool com = SUCCEEDED(late::CoInitialize(nullptr));
    const std::string title = LanguageStore.Value(m_typeSection, "BROWSEFORFOLDER");
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info{};
    info.hwndOwner = m_hWnd;
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_NEWDIALOGSTYLE;
    info.lpfn = &SelectInstallPath;
    if (PIDLIST_ABSOLUTE chosen = late::SHBrowseForFolderA(&info)) {
        char path[MAX_PATH] = {};
        if (late::SHGetPathFromIDListA(chosen, path) && path[0]) {
            InstallPath = InstallPathOf(path);
            FillFolderLabel();
        }
        IMalloc* allocator = nullptr;
        if (SUCCEEDED(late::SHGetMalloc(&allocator)) && allocator) {
            allocator->Free(chosen);
            allocator->Release();
        }
    }
    OnDiskSpace();
    RefreshControlArea(m_hWnd, m_folder.m_hWnd);
    RefreshControlArea(m_hWnd, m_needed.m_hWnd);
    if (com)
        late::CoUninitialize();
}
