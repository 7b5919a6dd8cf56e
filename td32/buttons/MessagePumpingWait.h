// Waiting for a started program (or a pause) while the thread's messages are still dispatched, so
// the panel stays painted and answers clicks, timers and posted commands during the wait. The
// thread blocks on the handle and its message queue together and uses no CPU while nothing happens.
#pragma once

#include <windows.h>

enum class WaitEnd {
    Signalled, // the handle was signalled (the program ended)
    Released,  // the panel received WM_USER + 5 with 0x515: the program lets the panel go on
    TimedOut,
    Quit, // the message loop is to end; WM_QUIT was posted again for it
    Failed
};

// The message by which a started program ends the panel's wait while it keeps running.
const UINT ReleaseWaitMessage = WM_USER + 5;
const WPARAM ReleaseWaitCode = 0x515;

// Waits for `handle` (null: for the time-out alone) up to `timeoutMs` (INFINITE: no limit),
// dispatching every message that arrives meanwhile. With a `releaseWindow`, the release message
// posted to that window ends the wait instead of being dispatched.
WaitEnd WaitPumpingMessages(HANDLE handle, DWORD timeoutMs, HWND releaseWindow);
