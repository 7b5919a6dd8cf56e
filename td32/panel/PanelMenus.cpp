#include "td32/panel/PanelMenus.h"

#include "td32/panel/PanelState.h"
#include "td32/startup/ProgramState.h"

#include "components/td32res/Td32ResIds.h"

namespace {

char savedPropertiesText[ShortTextCapacity] = "";

bool MenuHasItem(HMENU menu, UINT id) {
    return GetMenuState(menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
}

void CheckItem(HMENU menu, UINT id, bool on) {
    CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

} // namespace

void ShowPanelMenu(HWND panel, bool withProperties) {
    if (withProperties && !MenuHasItem(PanelMenu, ID_PROPERTIES)) {
        InsertMenuA(PanelMenu, ID_ALWAYS_ON_TOP, MF_BYCOMMAND | MF_STRING, ID_PROPERTIES,
                    savedPropertiesText);
    } else if (!withProperties && MenuHasItem(PanelMenu, ID_PROPERTIES)) {
        GetMenuStringA(PanelMenu, ID_PROPERTIES, savedPropertiesText, sizeof savedPropertiesText,
                       MF_BYCOMMAND);
        DeleteMenu(PanelMenu, ID_PROPERTIES, MF_BYCOMMAND);
    }
    POINT cursor;
    GetCursorPos(&cursor);
    TrackPopupMenu(PanelMenu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, panel, nullptr);
}

void ApplyAlwaysOnTop(HWND panel, bool on) {
    CheckItem(PanelMenu, ID_ALWAYS_ON_TOP, on);
    // Out of the topmost band only when in it: for a window that is not topmost the move does
    // nothing but activate it, and costs the start of a hidden panel a round of activation.
    const bool topmost = (GetWindowLongA(panel, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (on || topmost) {
        SetWindowPos(panel, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void ApplyButtonDetect(HWND panel, bool on) {
    CheckItem(PanelMenu, ID_BUTTON_DETECT, on);
    CheckItem(TrayMenu, ID_BUTTON_DETECT, on);
    if (on) {
        SetTimer(panel, PollTimerId, PollPeriodMs, nullptr);
        return;
    }
    KillTimer(panel, PollTimerId);
    MSG tick;
    while (PeekMessageA(&tick, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
}
