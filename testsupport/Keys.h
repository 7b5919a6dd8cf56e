#pragma once
// Real key presses through xdotool: they reach the foreground window, as a user's keys would on
// Windows, through X's input focus, Wine's keyboard input and the program's own message loop.

#include <string>
#include <vector>

namespace testsupport {

// Each key in xdotool's names ("Tab", "shift+Tab", "space", "Return", "Escape", "alt+F4", "Down"),
// pressed and released in turn.
bool pressKeys(const std::vector<std::string>& keys);

} // namespace testsupport
