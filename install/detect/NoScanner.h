// What the installer does when no model qualifies: tell the user, and on Windows 7 install the
// driver package and start again.
#pragma once

#include "install/config/Languages.h"

#include <windows.h>

#include <string>

struct NoScannerRun {
    std::string switches;    // the run's switches, handed on to the installer started again
    bool unattended = false; // no window of another program either: the driver installer runs quietly
    bool planOnly = false;   // say what would happen, start nothing
};

struct NoScannerEnd {
    // The installer started again after the driver installation, when an unattended run is to wait
    // for it (the caller closes the handle); else null.
    HANDLE restarted = nullptr;
    // An unattended run whose driver was installed but that cannot go on: why. A scanner is there
    // then, so the run does not end as one without.
    std::string driverInstalledBut;
};

NoScannerEnd HandleNoScanner(LanguageLibraryState& language, const NoScannerRun& run);
