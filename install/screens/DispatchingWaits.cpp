#include "install/screens/DispatchingWaits.h"

namespace {

// Sleeps until a message is in the queue (also one that was there already) or a handle is signalled.
void SleepUntilInput(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask = QS_ALLINPUT) {
    MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, MWMO_INPUTAVAILABLE);
}

void Dispatch(const MSG& msg) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

} // namespace

void DispatchUntilProcessEnds(HANDLE process) {
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            Dispatch(msg);
        else
            SleepUntilInput(1, &process, INFINITE);
    }
}

FlagClearedBy DispatchUntilCleared(volatile int& flag, UINT clearingMessage) {
    FlagClearedBy by = FlagClearedBy::Elsewhere;
    while (flag != 0) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == clearingMessage && flag != 0) {
                flag = 0;
                by = FlagClearedBy::TakenMessage;
            }
            Dispatch(msg);
        } else {
            SleepUntilInput(0, nullptr, INFINITE);
        }
    }
    return by;
}

void DiscardMessagesFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    const UINT removed = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_INPUT;
    for (DWORD elapsed; (elapsed = GetTickCount() - start) < milliseconds;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, removed)) {
        }
        SleepUntilInput(0, nullptr, milliseconds - elapsed,
                        QS_POSTMESSAGE | QS_INPUT | QS_SENDMESSAGE | QS_TIMER);
    }
}
