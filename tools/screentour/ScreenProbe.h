// The screen probe: a hook library that the tour sets on the installer's user-interface thread, so
// that what a screen's controls drew is read inside the installer's own process. Font and device
// context handles belong to the process that made them, so the tour cannot read them itself.
//
// The tour creates the shared block (kProbeBlockName + its process id), sends the screen window
// kProbeMessage with its process id as wParam, and reads the report from the block when the send
// returns: a DWORD length, then ScreenFactsText's UTF-8 text.
#pragma once

#include <string>

constexpr const char* kProbeMessage = "ScreenTourProbe";
constexpr unsigned kProbeBlockSize = 1 << 20;

inline std::string ProbeBlockName(unsigned long tourProcessId) {
    return "ScreenTourProbe." + std::to_string(tourProcessId);
}
