// What ends the runner's wait for a setup program, shared with the screens that can end it.
#pragma once

#include <windows.h>

// The registered message "KestrixInstallation", by which a setup program says it has finished.
extern UINT InstallationMessage;
// Set while the runner waits for a setup program; the main menu clears it whenever it asks to leave
// or goes away.
extern int SetupRunning;

// The completion message as a window is told it: sent with wParam 1 and lParam 0, it ends the wait.
// True when it was that message (the caller still passes it on).
bool EndsSetupWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
