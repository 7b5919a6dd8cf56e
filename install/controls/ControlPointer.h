// The pointer as the skinned controls see it: inside or outside their rectangle, the left button,
// and the leave notification that brings them back to their normal look.
#pragma once

#include <windows.h>

// Whether the point (in the control's client coordinates) lies on the control; false while a
// control holding the capture sees the pointer elsewhere.
bool PointerOverControl(HWND control, POINT clientPoint);
// The left button is down now or was pressed since the last query (the asynchronous state).
bool LeftButtonDown();
// Asks for WM_MOUSELEAVE (and the hover notification) for the control.
void TrackPointerLeave(HWND control);
