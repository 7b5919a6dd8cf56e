// The installer's log, %TEMP%\ScannerSetup.log unless /log names another file: what it did, one
// timestamped line per event with the process id, for support to read when an installation "did
// nothing". Each line is written as it happens, so a crash or a kill leaves what came before it;
// the two processes of a driver restart append to the same file. A /log file that cannot be opened
// gives way to the default one, whose first line of the run says why; a log that cannot be written
// at all is passed over.
#pragma once

#include <string>

// The file's name in the user's temporary folder.
constexpr const char* kInstallLogName = "ScannerSetup.log";

// Before the first event: the file the log goes to instead of the default one.
void SetLogFile(const std::string& path);
void LogEvent(const std::string& event);
