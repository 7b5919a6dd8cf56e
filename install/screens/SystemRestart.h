// The restart requests, on their own so that the screens' tests can link recording ones in their
// place instead of ending their Wine session.
#pragma once

// The completion screen's: ExitWindowsEx with EWX_REBOOT, reason 0; the answer is not needed.
void RequestSystemRestart();

// An unattended run's: InitiateSystemShutdownEx, which also restarts a machine whose caller is not
// the interactive user (a deployment agent running as SYSTEM), without a countdown, as a planned
// restart for an application's installation. 0 when Windows took the request, else its error.
unsigned long RequestInstallationRestart();
