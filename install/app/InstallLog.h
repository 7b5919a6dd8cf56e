// The installer's log, %TEMP%\ScannerSetup.log: what it did, one timestamped line per event, for
// support to read when an installation "did nothing".
//
// Start-up writes nothing: events before the main menu shows are kept in memory and written when
// it does (or when the installer ends without one). A log that cannot be written is passed over.
#pragma once

#include <string>

// The file's name in the user's temporary folder.
constexpr const char* kInstallLogName = "ScannerSetup.log";

void LogEvent(const std::string& event);
// Opens the log for appending and writes what was kept; every later event is appended at once.
void StartLogFile();
