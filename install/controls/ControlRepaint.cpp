#include "install/controls/ControlRepaint.h"

void RefreshControlArea(HWND dialog, HWND control) {
    RECT rect;
    GetClientRect(control, &rect);
    MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(dialog, &rect, TRUE);
    UpdateWindow(dialog);
}
