#pragma once
// Clicking controls of another process with window messages. The messages are posted, so a click
// whose handler opens a modal box does not block the test; wait for its effect afterwards.

#include <windows.h>

namespace testsupport {

// BM_CLICK: the button's own click, as keyboard activation would give.
bool pressButton(HWND button);
// WM_LBUTTONDOWN and WM_LBUTTONUP at a client point (default: the centre), as a mouse would send them.
bool clickByMessages(HWND window);
bool clickByMessages(HWND window, POINT client);

} // namespace testsupport
