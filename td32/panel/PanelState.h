// The panel's state, one of each per process.
#pragma once

#include "td32/OutsideLibraries.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Timer 1, the only timer: the scanner-button poll, every 200 ms while "Button Detect" is on.
const UINT_PTR PollTimerId = 1;
const UINT PollPeriodMs = 200;

extern size_t FocusIndex; // panel index of the focused button
extern bool ShiftDown;
extern bool AlwaysOnTop;
extern bool ButtonDetect;
extern int PanelX;
extern int PanelY;
extern bool MenuClosed;    // no popup menu of the panel is open
extern bool SessionActive; // the user's session is connected; the poll runs only then
extern HMODULE SessionLibrary;
extern const SessionFunctionTable* SessionFunctions;
// Starts a definition a scanner button found (second parameter: its AppDefinition's address).
extern UINT LaunchCommandId;
extern UINT TrayMessage;
// Sent to every top-level window when a taskbar is made.
extern UINT TaskbarCreatedMessage;
extern ButtonDescriptor* ButtonDescriptors;

// The panel window, for the parts that act on it outside its procedure.
HWND PanelWindowHandle();
