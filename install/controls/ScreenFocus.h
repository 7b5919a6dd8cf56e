// The keyboard focus of a skinned screen: its controls that take the focus (shown, enabled, with a
// tab stop) in reading order, as they stand on the picture, and moving the focus among them.
#pragma once

#include <windows.h>

#include <vector>

std::vector<HWND> FocusControls(HWND screen);

// Tab (wholeOrder) or an arrow key (within the focused control's group): step +1 forward, -1 back.
// Without a focused control of the screen, forward gives the first one and back the last one.
void MoveScreenFocus(HWND screen, int step, bool wholeOrder);
