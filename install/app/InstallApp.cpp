#include "install/app/InstallApp.h"

#include "framework/LateBound.h"
#include "install/app/Globals.h"
#include "install/app/LibrarySearch.h"
#include "install/app/RunSequence.h"
#include "install/config/TextStyles.h"

#include <commctrl.h>

CInstallApp theApp;

BOOL CInstallApp::InitInstance() {
    RestrictLibrarySearch();
    m_language.programResources = AfxGetResourceHandle();
    m_language.library = nullptr;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    late::InitCommonControlsEx(&controls);
    CWinApp::InitInstance();

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    ProgramFolder = path;
    ProgramFolder.erase(ProgramFolder.find_last_of('\\') + 1);

    m_exitCode = RunSequence(m_lpCmdLine, m_language);

    ReleaseLanguageLibrary(m_language);
    m_pMainWnd = nullptr;

    // The skinned, shaped windows may leave traces on the desktop.
    HWND desktop = GetDesktopWindow();
    RECT rect;
    GetClientRect(desktop, &rect);
    InvalidateRect(desktop, &rect, TRUE);
    UpdateWindow(desktop);

    TextStyles.clear();
    return FALSE;
}
