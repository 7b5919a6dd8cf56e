#pragma once
// What assistive software reads of a window: AccessibleObjectFromWindow on its client object, then
// the object's name, role and state, as a screen reader asks for them.

#include <windows.h>

#include <string>

namespace testsupport {

struct AccessibleRead {
    bool found = false; // an accessible object came back
    std::string name;   // in the ANSI code page
    long role = 0;
    long state = 0;
};

// The calling thread joins COM once for it.
AccessibleRead readAccessible(HWND window);

// "push button", "check box", ... as the system names the role, for messages.
std::string roleText(long role);

} // namespace testsupport
