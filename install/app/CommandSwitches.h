// The installer's switches for unattended installation ("/quiet", "/type=custom", ...), taken off
// the command line before start-up reads it: what remains keeps the meaning a command line had
// without switches (a model key, any other text, or nothing).
#pragma once

#include <string>
#include <vector>

struct CommandSwitches {
    bool quiet = false;     // no window, no box, no sound
    bool plan = false;      // write what would happen to the log; run nothing, write no key
    bool usage = false;     // "/?"
    bool restart = false;   // restart Windows at the end when a record asks for it
    bool noRestart = false; // never restart
    int installType = 0;    // 1 standard, 2 custom, 3 compact; 0: not given
    bool appsGiven = false;
    std::vector<std::string> apps; // upper case, as Language.ini's list names them
    std::string model;             // upper case, as Model.ini [MODEL] keys are
    std::string language;          // a decimal language identifier, as given
    std::string folder;            // the installation folder
    std::string log;               // the log file

    // The run installs without asking: the unattended switches act only then.
    bool Unattended() const { return quiet || plan; }
};

struct ParsedCommandLine {
    CommandSwitches switches;
    // The command line without its switches; exactly the command line when it has none.
    std::string remainder;
    // The switches as given, for a restarted installer to go on with ("/quiet /type=custom").
    std::string switchText;
    // Why the switches cannot be used (an unknown switch, a missing or malformed value); empty
    // when they can. Values are checked against the disc later.
    std::string error;
};

// Switches begin with "/" at the start of a blank-separated word and are case-insensitive. A
// value may be quoted ("/folder=C:\Program Files\Veltra" in quotes, or /folder="..."); quotes are
// not part of it. Each switch is taken off with the blanks that follow it (or, at the end, those
// before it).
ParsedCommandLine ParseCommandLine(const std::string& commandLine);

// The usage text of "/?".
std::string CommandSwitchUsage();
