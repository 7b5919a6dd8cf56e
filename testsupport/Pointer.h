#pragma once
// Real pointer input through xdotool on the X display Wine draws on. Without a Wine virtual desktop,
// Wine's screen coordinates are the X root window's, so a window's screen rectangle is where to point.

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// Runs /usr/bin/xdotool with these arguments (each passed as one word) and waits until it has ended;
// true when it ran and succeeded.
bool runXdotool(const std::vector<std::string>& arguments);

bool pointerMoveTo(POINT screen);
bool pointerDown();
bool pointerUp();
// Moves to the point and clicks the left button there.
bool pointerClickAt(POINT screen);
// Clicks the window's centre.
bool pointerClick(HWND window);
// The pointer in the screen's corner, away from every window a test looks at, in X and in Wine's
// server: the server learns of X moves only over its own windows, and the next capture release (a
// click) would put the pointer back where the server last saw it, maybe over a screen, whose
// hover look would then show. True once Windows reports it there.
bool parkPointer();

} // namespace testsupport
