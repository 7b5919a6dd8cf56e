#include "install/runner/DispatchingWaits.h"

#include "framework/ThreadMessages.h"
#include "install/runner/SetupProcesses.h"

#include <algorithm>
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

void Dispatch(MSG& msg) {
    DispatchThreadMessage(msg);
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
                                   DWORD graceMilliseconds, DWORD limitMilliseconds) {
    FlagClearedBy by = FlagClearedBy::Elsewhere;
    SetupProcesses processes(setup);
    const DWORD start = GetTickCount();
    // A deadline, not a time-out: steady message traffic must not put the look off.
    DWORD nextLook = start;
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
        DWORD now = GetTickCount();
        DWORD timeout = INFINITE;
        if (limitMilliseconds != INFINITE) {
            if (now - start >= limitMilliseconds) {
                flag = 0;
                return FlagClearedBy::LimitReached;
            }
            timeout = limitMilliseconds - (now - start);
        }
        std::vector<HANDLE> running;
        if (setup) {
            if (static_cast<LONG>(now - nextLook) >= 0) {
                processes.FindChildren();
                now = GetTickCount();
                nextLook = now + kChildLookMilliseconds;
            }
            running = processes.Running();
            if (running.empty()) {
                if (!allEnded)
                    endedAt = now;
                allEnded = true;
                if (now - endedAt >= graceMilliseconds) {
                    flag = 0;
                    return FlagClearedBy::ProcessesEnded;
                }
                timeout = std::min(timeout, graceMilliseconds - (now - endedAt));
            } else {
                allEnded = false;
            }
            const LONG untilLook = static_cast<LONG>(nextLook - now);
            timeout = std::min(timeout, untilLook > 0 ? static_cast<DWORD>(untilLook) : 0);
        }
        const DWORD woken = SleepUntilInput(static_cast<DWORD>(running.size()), running.data(), timeout);
        // An ended process is looked at at once: its children are to be taken in while they run.
        if (woken < WAIT_OBJECT_0 + running.size())
            nextLook = GetTickCount();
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
