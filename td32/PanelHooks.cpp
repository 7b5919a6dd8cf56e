// The panel's places for the scanner-button events, the program starts and the upgrade reminder.
// Until those are part of the program, their messages are answered and nothing else happens.
#include "td32/panel/PanelHooks.h"

LRESULT OnScannerEvent(HWND, WPARAM, LPARAM) {
    return 0;
}

void OnPollTimer(HWND) {}

void OnPanelButton(HWND, size_t) {}

void OnLaunchFound(HWND, AppDefinition*) {}

void OnProperties(HWND) {}

void OnUpgradeCheck(HWND) {}

void OnUpgradeCommand(HWND, UINT) {}
