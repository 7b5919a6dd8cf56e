// What assistive software reads of a self-drawn control: its name, role and state, given by the
// control and answered to WM_GETOBJECT as an accessible object of the window's own. Everything
// else (place, parent, navigation, the default action) comes from the system's default object of
// the window. The accessibility library (oleacc.dll, no known DLL) is bound late from the system
// folder; without it the window keeps its default answer.
#pragma once

#include <windows.h>

#include <string>

struct AccessibleFacts {
    std::string name; // in the ANSI code page
    long role = 0;    // ROLE_SYSTEM_...
    long state = 0;   // STATE_SYSTEM_... beyond focusable, focused, unavailable and invisible,
                      // which the window's own state gives
};

// The facts of the window at the moment they are asked for.
using AccessibleFactsOf = AccessibleFacts (*)(HWND window);

// The answer to WM_GETOBJECT: for the client object (OBJID_CLIENT) an accessible object with the
// facts `factsOf` gives, else 0, which the caller returns after default processing.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleFactsOf factsOf);
