// The installation runner: what the install button (1018) of an application selection screen and
// an unattended run do with a plan. It checks the disk space, runs the plan's chosen application rows
// in list order and then the driver row, each record's setup program started through the shell and
// waited for, and reports each row's result.
#pragma once

#include "install/runner/InstallPlan.h"

#include <windows.h>

#include <functional>
#include <string>

// Who answers the runner's questions. The user; or, in an unattended run, nobody: each question
// takes its default and a disc prompt is answered by whether the record's setup program is there.
enum class RunAnswers { User, Unattended };

// The screen the runner works for: minimised and disabled while a setup runs, then brought back.
// An unattended run has none.
struct RunnerScreen {
    HWND window = nullptr;
    // Without a screen: the hidden window that takes the setups' completion message.
    HWND completionWindow = nullptr;
    // A row found installed after its setup (its plan row already says so); called only while the
    // screen's window is there.
    std::function<void(const PlanRow& row)> installed;
};

// What one press did, for an unattended run's exit code.
struct RunReport {
    bool notEnoughSpace = false; // nothing was run
    std::string spaceText;       // "45 MB free, 318 MB needed in C:\..."
    int recordsRun = 0;          // records whose turn came
    int recordsFailed = 0;       // of those, not installed afterwards
    bool restartWanted = false;  // an installed record asks for a restart
    bool interrupted = false;    // the screens went while a setup ran, or the installer is ending
};

// Runs a copy of the plan; freeMegabytes: the folder's drive, compared with the plan's needed space.
// Called once per press, on the user-interface thread.
RunReport RunInstallation(InstallPlan plan, float freeMegabytes, RunAnswers answers,
                          const RunnerScreen& screen);

struct RecordOutcome {
    bool interrupted = false; // the run has to stop: the screens went or the installer is ending
    bool installed = false;   // the installed check passed afterwards
    bool restart = false;     // installed, and the record asks for a restart
};

// A stored install record with the machine's macros, for a setup that is no row of a list (Acrobat
// Reader): record, the marked copy; file, the setup program under ProgramFolder; parameters, the
// text after the record's last comma; both trimmed of blanks and tabs.
struct SetupCommand {
    std::string record;
    std::string file;
    std::string parameters;
};
SetupCommand ReadSetupCommand(const std::string& storedRecord);
