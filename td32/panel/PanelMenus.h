// The panel's context menu and the two settings that its items show.
#pragma once

#include <windows.h>

// Puts item 40001 (Properties) back before item 40002, or takes it out keeping its text, then
// tracks the panel menu at the pointer.
void ShowPanelMenu(HWND panel, bool withProperties);

// Checks item 40002 and moves the panel into (or out of) the topmost band where it stands.
void ApplyAlwaysOnTop(HWND panel, bool on);

// Checks item 40003 in both menus and starts the poll timer, or stops it and drops the ticks
// already queued.
void ApplyButtonDetect(HWND panel, bool on);
