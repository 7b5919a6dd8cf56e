// The panel in the notification area: going there, the icon's mouse callback, coming back, exit.
#pragma once

#include <windows.h>

// WM_CLOSE: stores the panel's settings, adds the tray icon and hides the panel. `closeParameter`
// -1 is the start-up's own close, which shows no notice.
void GoToTray(HWND panel, WPARAM closeParameter);

// TrayMessage; `mouseMessage` is the mouse message on the icon.
void OnTrayNotification(HWND panel, UINT mouseMessage);

// Registers "TaskbarCreated" and lets it through the panel's message filter, also when td32 runs
// elevated; called once the panel exists.
void ListenForTaskbarCreated(HWND panel);

// "TaskbarCreated": a new taskbar (Explorer started again) has lost the icon; it is added again.
void OnTaskbarCreated(HWND panel);

// Command 40006.
void OpenFromTray(HWND panel);

// Command 40007; `askFirst` is false for the quit switch's exit.
void ExitPanel(HWND panel, bool askFirst);
