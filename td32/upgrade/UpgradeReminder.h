// The upgrade information dialog's procedure, exported by the executable as "_Upgrade1Proc@16"
// (the resource library's dialog 104 is run with it).
#pragma once

#include <windows.h>

extern "C" INT_PTR CALLBACK Upgrade1Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
