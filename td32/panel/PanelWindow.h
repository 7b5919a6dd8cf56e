// The panel: the program's one main window, of the class the panel's template names.
#pragma once

#include <windows.h>

#define PanelClassName "TdClass"

LRESULT CALLBACK PanelWindowProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// Once the skin library has made the panel with its template's controls: the two upgrade
// placeholders of the template go.
void RemoveTemplatePlaceholders(HWND panel);

// Moves the focus to panel button `requested` (wrapping around); false when it was there already.
// Nothing is redrawn.
bool SetFocusIndex(long requested);
