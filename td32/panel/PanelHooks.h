// Where the scanner-button events, the program starts and the upgrade reminder meet the panel's
// window procedure. Each is called on the panel's thread from its message switch.
#pragma once

#include "td32/definitions/AppDefinition.h"

#include <windows.h>

// ScannerMessage from the skin library; the result is the message's result.
LRESULT OnScannerEvent(HWND panel, WPARAM wParam, LPARAM lParam);
// WM_TIMER of the poll timer.
void OnPollTimer(HWND panel);
// WM_COMMAND 40008 + index: a panel button, clicked or pressed with a key.
void OnPanelButton(HWND panel, size_t index);
// WM_COMMAND LaunchCommandId: a definition a scanner button found.
void OnLaunchFound(HWND panel, AppDefinition* record);
// WM_COMMAND 40001: the focused definition's property program.
void OnProperties(HWND panel);
// During the panel's creation, after its position is set.
void OnUpgradeCheck(HWND panel);
// WM_COMMAND 1000 (the upgrade information) and 1001 (the reminder question).
void OnUpgradeCommand(HWND panel, UINT commandId);
