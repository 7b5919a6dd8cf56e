#include "testsupport/Clicks.h"

namespace testsupport {

bool pressButton(HWND button) {
    return PostMessageA(button, BM_CLICK, 0, 0) != FALSE;
}

bool clickByMessages(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return clickByMessages(window, {(client.left + client.right) / 2, (client.top + client.bottom) / 2});
}

bool clickByMessages(HWND window, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    return PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at) && PostMessageA(window, WM_LBUTTONUP, 0, at);
}

} // namespace testsupport
