#include "install/runner/CompletionMessageFilter.h"

#include "install/app/LoggedMessageBox.h"

namespace {

// Bound late: user32 of Windows before 7 (or Vista) lacks them.
template <typename Function> Function User32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

} // namespace

std::string LetThroughMessageFilter(HWND window, UINT message) {
    using ForWindow = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    using ForProcess = BOOL(WINAPI*)(UINT, DWORD);
    // Windows refuses to change the filter of no window; Wine takes it, so it is told here for both.
    if (!window)
        return "not let through the message filter: no window takes it";
    if (const auto forWindow = User32Function<ForWindow>("ChangeWindowMessageFilterEx")) {
        if (forWindow(window, message, MSGFLT_ALLOW, nullptr))
            return "let through the message filter to its window (ChangeWindowMessageFilterEx)";
        return "not let through the message filter: ChangeWindowMessageFilterEx failed, " +
               ErrorWithText(GetLastError());
    }
    if (const auto forProcess = User32Function<ForProcess>("ChangeWindowMessageFilter")) {
        if (forProcess(message, MSGFLT_ADD))
            return "let through the message filter to the installer (ChangeWindowMessageFilter)";
        return "not let through the message filter: ChangeWindowMessageFilter failed, " +
               ErrorWithText(GetLastError());
    }
    return "no message filter on this Windows";
}
