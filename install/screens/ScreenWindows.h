// The process-wide handles through which the installer's screens reach one another, and what the
// main menu keeps for the installation runner.
#pragma once

#include <windows.h>

// MainMenuWindow is declared with the screen frame (install/controls/ScreenFrame.h); defined here.
extern HWND InstallTypeWindow;
extern HWND StandardWindow;
extern HWND CustomWindow;
extern HWND CompactWindow;
extern HWND DocumentWindow;

// The registered message "KestrixInstallation", by which a setup program says it has finished.
extern UINT InstallationMessage;
// Set while the runner waits for a setup program; the main menu clears it whenever it asks to leave
// or goes away.
extern int SetupRunning;

// Destroys the windows of the install-type, application selection and documents screens that
// exist and clears their handles.
void DestroySecondaryScreens();
