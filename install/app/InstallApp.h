// The installer's application object: all its work happens in InitInstance, which then returns
// FALSE so the process ends.
#pragma once

#include "framework/WinApp.h"
#include "install/config/Languages.h"

#include <string>

class CInstallApp : public CWinApp {
  public:
    BOOL InitInstance() override;
    int ExitInstance() override { return m_exitCode; }

    // The loaded Language.Dll and the program's own resources.
    LanguageLibraryState m_language;
    int m_exitCode = 0;
};

extern CInstallApp theApp;
