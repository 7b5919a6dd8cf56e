// The process-wide handles through which the installer's screens reach one another.
#pragma once

#include <windows.h>

// MainMenuWindow is declared with the screen frame (install/controls/ScreenFrame.h); defined here.
extern HWND InstallTypeWindow;
extern HWND StandardWindow;
extern HWND CustomWindow;
extern HWND CompactWindow;
extern HWND DocumentWindow;

// The install type last chosen: 1 standard, 2 custom, 3 compact. The rows of the application selection
// screens find the screen they tell about their pointer and clicks through it.
extern int InstallType;

// The runner's flag and message, which the main menu and the selection screens clear and answer.
#include "install/runner/SetupWait.h"

// Destroys the windows of the install-type, application selection and documents screens that
// exist and clears their handles; also the selection screens whose handle a later screen took over.
void DestroySecondaryScreens();
// Keeps a selection screen's window whose process-wide handle is about to be cleared, so that it still
// goes with the others.
void KeepForDestruction(HWND screen);
