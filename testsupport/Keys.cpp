#include "testsupport/Keys.h"

#include "testsupport/Pointer.h"

#include <windows.h>

namespace testsupport {
namespace {

// Without a window manager Wine moves X's input focus itself to a window it activates, and that
// request can be lost on a busy machine (it carries a time stamp the X server may refuse): Windows
// gives the keys to the foreground window, X to the window that has the focus, maybe the root
// window that nobody reads. So the focus goes to the foreground window's X window first, as a
// window manager would give it, and xdotool waits until it is there.
bool focusForegroundWindow() {
    HWND foreground = GetForegroundWindow();
    const auto xWindow = reinterpret_cast<ULONG_PTR>(GetPropA(foreground, "__wine_x11_whole_window"));
    if (xWindow == 0)
        return true; // no window of this display is in front: the keys go where X sends them
    return runXdotool({"windowfocus", "--sync", std::to_string(xWindow)});
}

} // namespace

bool pressKeys(const std::vector<std::string>& keys) {
    if (!focusForegroundWindow())
        return false;
    std::vector<std::string> arguments = {"key", "--clearmodifiers"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    return runXdotool(arguments);
}

} // namespace testsupport
