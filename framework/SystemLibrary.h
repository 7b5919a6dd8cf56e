// Loading a library of the system from the system folder only, never from the program's folder or
// the current one: a disc copied to a Downloads folder or a share may have a planted library of
// that name beside the program, which runs with administrator rights.
#pragma once

#include <windows.h>

// name: a bare file name such as "winmm.dll". Null when the system folder does not have it.
HMODULE LoadSystemLibrary(const char* name);
