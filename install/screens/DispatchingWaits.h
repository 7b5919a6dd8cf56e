// Waits that keep the thread's windows served: every message is dispatched as it is taken, and
// between messages the thread sleeps until a message or the awaited event comes, using no CPU.
#pragma once

#include <windows.h>

// Until the process has ended.
void DispatchUntilProcessEnds(HANDLE process);

enum class FlagClearedBy { TakenMessage, Elsewhere };
// Until flag is 0. A posted clearingMessage (any parameters) clears it as it is taken from the
// queue; a handler may clear it too (a sent message, the main menu's exit or destruction).
FlagClearedBy DispatchUntilCleared(volatile int& flag, UINT clearingMessage);

// For that many milliseconds removes every posted and input message that arrives, without
// dispatching it. Paint requests stay pending until afterwards; messages sent by other threads are
// still delivered, as every queue check delivers them.
void DiscardMessagesFor(DWORD milliseconds);
