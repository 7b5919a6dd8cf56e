#include "install/runner/SetupWait.h"

UINT InstallationMessage = 0;
int SetupRunning = 0;

bool EndsSetupWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!InstallationMessage || message != InstallationMessage || wParam != 1 || lParam != 0)
        return false;
    SetupRunning = 0;
    // A sent message is delivered inside the runner's wait, which sleeps on: wake it.
    PostMessageA(window, WM_NULL, 0, 0);
    return true;
}
