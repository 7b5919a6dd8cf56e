// The application object and the process's resource handle.
//
// A program defines one global object of a CWinApp subclass. The framework's WinMain (linked in from
// AppMain.cpp when the program has no WinMain of its own) fills it in and calls InitInstance; when
// that returns FALSE the process ends, else Run pumps messages until WM_QUIT.
#pragma once

#include <windows.h>

class CWnd;

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    HINSTANCE m_hInstance = nullptr;
    // The command line after the program's name, as WinMain receives it.
    const char* m_lpCmdLine = "";
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return 0; }
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
// The program's name: its file name without folder and extension (the caption of its own messages).
const char* AfxGetAppName();

// The module that dialog templates and other resources are taken from: the program itself until a
// resource library is put in its place.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// Runs the application object; the framework's WinMain is just this call.
int AfxWinMain(HINSTANCE instance, const char* commandLine);
