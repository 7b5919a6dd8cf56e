// The display scale a window is shown at, from the per-monitor calls where the system has them
// (looked up at run time: Windows 7 and 8 have none) and the system DPI elsewhere.
#pragma once

#include <windows.h>

// The DPI of the window's monitor as this process sees it: GetDpiForWindow (Windows 10 1607),
// else GetDpiForMonitor (8.1), else the screen's LOGPIXELSY.
UINT WindowDpi(HWND window);

// The DPI of the screen as a whole (LOGPIXELSY), which the system's own fonts are made at.
UINT SystemDpi();

// AdjustWindowRectExForDpi where the system has it, else AdjustWindowRectEx (frames at the system DPI).
void AdjustFrameForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

// A per-monitor (v2) dialog is rescaled by the dialog manager itself when its DPI changes; the
// installer lays its dialogs out from their templates instead, so that is turned off for the dialog
// and each of its controls (a no-op where the call does not exist).
void KeepDialogManagerFromRescaling(HWND dialog);
