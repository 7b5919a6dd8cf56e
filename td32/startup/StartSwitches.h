// The command line: the whole argument text is one switch or nothing.
#pragma once

struct StartSwitches {
    bool quitMode = false;    // "/Q": end the running instance
    bool startHidden = false; // "/N", "/D": the panel is not shown at start
    bool quiet = false;       // "/N": no start-up message boxes
};

// Exact, case-sensitive matches of "/Q", "/q", "/N", "/n", "/D" and "/d"; any other text (with a
// trailing space, two switches, empty) sets nothing.
StartSwitches ParseStartSwitches(const char* arguments);
