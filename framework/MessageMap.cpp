#include "framework/MessageMap.h"

static bool Matches(const MessageEntry& entry, UINT message, WPARAM wParam) {
    if (entry.registered)
        return *entry.registered != 0 && *entry.registered == message;
    if (entry.message == kAnyCtlColorMessage)
        return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (entry.message != message)
        return false;
    if (message != WM_COMMAND)
        return true;
    const UINT id = LOWORD(wParam);
    return HIWORD(wParam) == entry.code && id >= entry.firstId && id <= entry.lastId;
}

bool DispatchMessageEntries(CWnd* wnd, const MessageEntry* entries, size_t count, UINT message, WPARAM wParam,
                            LPARAM lParam, LRESULT& result) {
    for (size_t i = 0; i < count; ++i) {
        if (Matches(entries[i], message, wParam)) {
            result = entries[i].invoke(wnd, message, wParam, lParam);
            return true;
        }
    }
    return false;
}
