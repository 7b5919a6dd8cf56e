// The small progress window of the setup and driver-installer stand-ins: a caption, two lines of
// text and a bar that fills over a given time, after which the window closes itself.
#pragma once

#include <windows.h>

#include <string>

struct ProgressText {
    std::string caption;
    std::string headline;
    std::string detail;
};

// Shows the window centred on the screen and returns when it has closed.
void ShowProgress(HINSTANCE instance, const ProgressText& text, DWORD milliseconds);
