// The restart request of the completion screen, on its own so that the screen's tests can link a
// recording one in its place instead of ending their Wine session.
#pragma once

// Asks Windows to restart (ExitWindowsEx with EWX_REBOOT, reason 0); the answer is not needed.
void RequestSystemRestart();
