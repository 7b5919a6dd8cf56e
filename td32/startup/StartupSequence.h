// The whole life of td32: start-up, the message loop and the shut-down.
#pragma once

#include <windows.h>

// `arguments` is the text Windows passes after the program name. Returns the exit code: 0, or -1
// when the quit switch finds the running instance busy.
int RunButtonManager(HINSTANCE instance, const char* arguments, int showCommand);
