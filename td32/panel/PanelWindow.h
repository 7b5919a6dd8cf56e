// The panel: the program's one main window, of the class the panel's template names.
#pragma once

#include <windows.h>

#define PanelClassName "TdClass"

LRESULT CALLBACK PanelWindowProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// Once the skin library has made the panel with its template's controls: the two upgrade
// placeholders of the template go.
void RemoveTemplatePlaceholders(HWND panel);

// The session's connects and disconnects reported to the panel through DetectSession.dll, when the
// system has them. Called once the panel's first frame is made: nothing on it needs the library.
void WatchSessionChanges(HWND panel);

// Moves the focus to panel button `requested` (wrapping around); false when it was there already.
// Nothing is redrawn.
bool SetFocusIndex(long requested);
