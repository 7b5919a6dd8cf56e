// The exit code of an unattended run, in the Windows Installer's conventions that deployment tools
// already read, and the last log line that says it and why.
#pragma once

#include <string>

enum UnattendedExitCode {
    kExitInstalled = 0,
    kExitNoScanner = 1,      // none found without /model where the driver is not installed here, or several
    kExitDiscUnreadable = 2, // Model.ini or AP.INI
    kExitBadSwitch = 87,
    kExitNotEnoughSpace = 112,
    kExitRecordFailed = 1603, // a record ran (or could not run) and its installed check failed
    kExitRestartStarted = 1641,
    kExitRestartNeeded = 3010,
};

struct UnattendedResult {
    // A code that ended the run before any record ran (87, 2, 1, 112, or that of the installer
    // started again after the driver installation), with its reason; no reason when the records ran.
    int stoppedWith = kExitInstalled;
    std::string stopReason;
    int recordsRun = 0;    // records whose turn came
    int recordsFailed = 0; // of those, not installed afterwards
    bool restartNeeded = false;
    bool restartStarted = false;
};

// A run that ended with code before any record ran, for this reason.
UnattendedResult Stopped(int code, const std::string& reason);

int ExitCodeOf(const UnattendedResult& result);
// "exit code 1603: 1 of 4 records is not installed afterwards"
std::string ExitLine(const UnattendedResult& result);
