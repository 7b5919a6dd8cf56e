// Waits that keep the thread's windows served: every message is dispatched as it is taken, and
// between messages the thread sleeps until a message or the awaited event comes, using no CPU.
#pragma once

#include <windows.h>

// Until the process has ended.
void DispatchUntilProcessEnds(HANDLE process);

enum class FlagClearedBy {
    TakenMessage,   // a posted clearingMessage was taken from the queue
    Elsewhere,      // a handler cleared the flag (a sent message, the main menu's exit or end)
    ProcessesEnded, // the setup and every process it started ended, and no message came in the grace time
    LimitReached,   // limitMilliseconds passed first
};
// Until flag is 0. A posted clearingMessage (any parameters) clears it as it is taken from the
// queue; a handler may clear it too. With a setup process, the wait also ends graceMilliseconds
// after that process and every process it started have ended without the message: a setup that
// crashed or never sends it would otherwise be waited for without end. With a limit, it ends when
// that many milliseconds have passed. The flag is cleared then.
FlagClearedBy DispatchUntilCleared(volatile int& flag, UINT clearingMessage, HANDLE setup = nullptr,
                                   DWORD graceMilliseconds = 0, DWORD limitMilliseconds = INFINITE);

// For that many milliseconds removes every posted and input message that arrives, without
// dispatching it. Paint requests stay pending until afterwards. Messages sent by other threads are
// delivered: the removing peek asks for them explicitly, since on Windows a peek filtered to other
// kinds leaves them waiting, and the sleep, woken by them, would wake again at once.
void DiscardMessagesFor(DWORD milliseconds);
