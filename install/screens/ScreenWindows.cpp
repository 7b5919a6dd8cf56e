#include "install/screens/ScreenWindows.h"

#include "install/controls/ScreenFrame.h"

HWND MainMenuWindow = nullptr;
HWND InstallTypeWindow = nullptr;
HWND StandardWindow = nullptr;
HWND CustomWindow = nullptr;
HWND CompactWindow = nullptr;
HWND DocumentWindow = nullptr;

UINT InstallationMessage = 0;
int SetupRunning = 0;

void DestroySecondaryScreens() {
    for (HWND* handle :
         {&InstallTypeWindow, &StandardWindow, &CustomWindow, &CompactWindow, &DocumentWindow}) {
        if (*handle)
            ::DestroyWindow(*handle);
        *handle = nullptr;
    }
}
