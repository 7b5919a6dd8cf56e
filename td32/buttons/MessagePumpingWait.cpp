#include "td32/buttons/MessagePumpingWait.h"

namespace {

bool IsRelease(const MSG& message, HWND releaseWindow) {
    return releaseWindow != nullptr && message.hwnd == releaseWindow &&
           message.message == ReleaseWaitMessage && message.wParam == ReleaseWaitCode;
}

} // namespace

WaitEnd WaitPumpingMessages(HANDLE handle, DWORD timeoutMs, HWND releaseWindow) {
    const DWORD start = GetTickCount();
    const DWORD handleCount = handle != nullptr ? 1 : 0;
    for (;;) {
        DWORD remaining = INFINITE;
        if (timeoutMs != INFINITE) {
            const DWORD elapsed = GetTickCount() - start;
            remaining = elapsed < timeoutMs ? timeoutMs - elapsed : 0;
        }
        // MWMO_INPUTAVAILABLE: messages already in the queue wake the wait too, not only new ones.
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(handleCount, &handle, remaining, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 && handleCount == 1) {
            return WaitEnd::Signalled;
        }
        if (woken == WAIT_TIMEOUT) {
            return WaitEnd::TimedOut;
        }
        if (woken != WAIT_OBJECT_0 + handleCount) {
            return WaitEnd::Failed;
        }
        // One message at a time, so a program that ends is noticed between two messages.
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return WaitEnd::Quit;
        }
        if (IsRelease(message, releaseWindow)) {
            return WaitEnd::Released;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
