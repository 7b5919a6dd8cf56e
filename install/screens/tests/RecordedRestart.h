// The restart request as the screens' tests see it: recorded instead of ending the Wine session.
#pragma once

struct RecordedRestart {
    int requests = 0;
    // Whether the process's shutdown privilege was enabled when the last request was made.
    bool privilegeEnabled = false;
};

RecordedRestart& RestartRecord();

// Disables the process's shutdown privilege again, so that a test sees who enables it.
void DisableShutdownPrivilege();
