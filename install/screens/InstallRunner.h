// The installation runner: what the install button (1018) of an application selection screen does.
#pragma once

class CStandardDlg;

// Runs on the screen's rows (see CStandardDlg for what it reads and may change) and ends by
// recomputing the screen's disk space. Called once per press, on the user-interface thread.
void RunInstallation(CStandardDlg& screen);
