// The local repaint under one transparent control: every change of a control's look goes through it.
#pragma once

#include <windows.h>

// Invalidates (with erasing) the part of the dialog under the control and updates the dialog at once,
// so its background is painted again before the control paints itself over it.
void RefreshControlArea(HWND dialog, HWND control);

// WM_PAINT of a control that draws its whole client area itself: paint(dc, clientRect).
template <class Paint> void PaintClientArea(HWND control, Paint paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(control, &ps);
    RECT client;
    GetClientRect(control, &client);
    paint(dc, client);
    EndPaint(control, &ps);
}
