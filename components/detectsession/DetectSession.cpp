// DetectSession.dll: session-change notifications (WM_WTSSESSION_CHANGE) for a window, switched
// on by entry 0 of its table and off by entry 1.
#include "td32/OutsideLibraries.h"

#include <wtsapi32.h>

namespace {

BOOL __cdecl RegisterWindow(HWND window) {
    return WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION);
}

BOOL __cdecl UnregisterWindow(HWND window) {
    return WTSUnRegisterSessionNotification(window);
}

const SessionFunctionTable table = {RegisterWindow, UnregisterWindow};

} // namespace

extern "C" const SessionFunctionTable* __cdecl DetectSessionFunc() {
    return &table;
}
