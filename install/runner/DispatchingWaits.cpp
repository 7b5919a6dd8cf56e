#include "install/runner/DispatchingWaits.h"

#include "install/runner/SetupProcesses.h"

#include <vector>

namespace {

// How often a setup's processes are looked for children while all of them run: a child started and
// ended between two looks is missed only if it started a process of its own in that time.
constexpr DWORD kChildLookMilliseconds = 500;

// Sleeps until a message is in the queue (also one that was there already) or a handle is
// signalled; the result of MsgWaitForMultipleObjectsEx.
DWORD SleepUntilInput(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask = QS_ALLINPUT) {
    return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, MWMO_INPUTAVAILABLE);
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

FlagClearedBy DispatchUntilCleared(volatile int& flag, UINT clearingMessage, HANDLE setup,
                                   DWORD graceMilliseconds) {
    FlagClearedBy by = FlagClearedBy::Elsewhere;
    SetupProcesses processes(setup);
    bool look = setup != nullptr;
    bool allEnded = false;
    DWORD endedAt = 0;
    while (flag != 0) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == clearingMessage && flag != 0) {
                flag = 0;
                by = FlagClearedBy::TakenMessage;
            }
            Dispatch(msg);
            continue;
        }
        // The peek delivers messages sent by other threads, whose handlers may have cleared the flag.
        if (flag == 0)
            break;
        if (!setup) {
            SleepUntilInput(0, nullptr, INFINITE);
            continue;
        }
        if (look)
            processes.FindChildren();
        const std::vector<HANDLE> running = processes.Running();
        DWORD timeout = kChildLookMilliseconds;
        if (running.empty()) {
            if (!allEnded)
                endedAt = GetTickCount();
            allEnded = true;
            const DWORD waited = GetTickCount() - endedAt;
            if (waited >= graceMilliseconds) {
                flag = 0;
                return FlagClearedBy::ProcessesEnded;
            }
            timeout = graceMilliseconds - waited;
        } else {
            allEnded = false;
        }
        const DWORD woken = SleepUntilInput(static_cast<DWORD>(running.size()), running.data(), timeout);
        // A message alone is no reason for a snapshot; an ended process or the time is.
        look = woken != WAIT_OBJECT_0 + running.size();
    }
    return by;
}

void DiscardMessagesFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    const UINT removed = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_INPUT | PM_QS_SENDMESSAGE;
    for (DWORD elapsed; (elapsed = GetTickCount() - start) < milliseconds;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, removed)) {
        }
        SleepUntilInput(0, nullptr, milliseconds - elapsed,
                        QS_POSTMESSAGE | QS_INPUT | QS_SENDMESSAGE | QS_TIMER);
    }
}
