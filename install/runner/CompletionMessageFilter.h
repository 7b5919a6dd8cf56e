// A setup started by the elevated installer may run at a lower integrity level: Windows drops the
// messages it posts to the installer's windows unless a window lets that message through.
#pragma once

#include <windows.h>

#include <string>

// Lets message through to window: ChangeWindowMessageFilterEx from Windows 7 on, for the whole
// process with ChangeWindowMessageFilter on Vista; Windows before Vista filters nothing. For the
// log: how it was let through, or why not.
std::string LetThroughMessageFilter(HWND window, UINT message);
