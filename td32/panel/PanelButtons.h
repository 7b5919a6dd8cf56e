// The panel's size, its button places and the skinned buttons on them.
#pragma once

#include <windows.h>

// Sizes and places the panel for its buttons, fills each panel definition's button rectangle and
// lays out a placeholder child for each; sets LaunchCommandId and registers TrayMessage.
void LayoutPanel();

// Hands one descriptor per panel definition to the skin library, which makes the buttons.
void CreatePanelButtons(HWND panel);

// Icon 0 of a program file; null when the file has none or is no program file at all.
HICON ProgramIcon(const char* path);
