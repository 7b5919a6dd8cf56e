#include "install/controls/ControlPointer.h"

bool PointerOverControl(HWND control, POINT clientPoint) {
    RECT rect;
    GetClientRect(control, &rect);
    MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    ClientToScreen(control, &clientPoint);
    return PtInRect(&rect, clientPoint) != 0;
}

bool LeftButtonDown() {
    return GetAsyncKeyState(VK_LBUTTON) != 0;
}

void TrackPointerLeave(HWND control) {
    TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, control, HOVER_DEFAULT};
    TrackMouseEvent(&track);
}
