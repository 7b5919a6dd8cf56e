// A restart of Windows ends the session of the Wine prefix (every program with a window is ended),
// so a test that asks for one runs in a throwaway prefix: a second Wine process of the test program
// runs the cases that the filter names there and reports through a results file.
#pragma once

#include <string>

// Set in the throwaway prefix's run, so its cases know they may restart.
constexpr const char* kThrowawayVariable = "RUNNER_THROWAWAY_PREFIX";

bool InThrowawayPrefix();

// Runs this program's tests matching filter in a new prefix, removed afterwards. True when they all
// passed; report is the results file's text.
bool RunInThrowawayPrefix(const std::string& filter, std::string& report);
