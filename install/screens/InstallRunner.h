// The installation runner: what the install button (1018) of an application selection screen does.
// It checks the disk space, runs the chosen application rows in list order and then the driver
// row, each record's setup program started through the shell and waited for, and shows the
// completion screen when an installed record asks for a restart.
#pragma once

#include <string>

class CStandardDlg;
class IButton;

// Who answers the runner's questions. The user; or, in an unattended run, nobody: the screen is
// never shown, each question takes its default, a disc prompt is answered by whether the record's
// setup program is there, and the completion screen is not shown.
enum class RunAnswers { User, Unattended };

// What one press did, for an unattended run's exit code.
struct RunReport {
    bool notEnoughSpace = false; // nothing was run
    std::string spaceText;       // "45 MB free, 318 MB needed in C:\..."
    int recordsRun = 0;          // records whose turn came
    int recordsFailed = 0;       // of those, not installed afterwards
    bool restartWanted = false;  // an installed record asks for a restart
};

// Runs on the screen's rows (see CStandardDlg for what it reads and may change) and ends by
// recomputing the screen's disk space. Called once per press, on the user-interface thread.
RunReport RunInstallation(CStandardDlg& screen, RunAnswers answers = RunAnswers::User);

// What an unattended run appends to a row's parameters: AP.INI [APPLICATION] <NAME> QUIET of
// application row index, or [DEVICE] QUIET for the device row (index -1); empty when the disc gives none.
std::string QuietFormOf(const CStandardDlg& screen, int index);

struct RecordOutcome {
    bool installed = false; // the installed check passed afterwards
    bool restart = false;   // installed, and the record asks for a restart
};

// A stored install record as the runner reads it: record, the copy ExpandMacros has marked
// (disc after "&", mode after "@", restart after "#"); file, the setup program under ProgramFolder;
// parameters, the text after the record's last comma; both trimmed of blanks and tabs. quietForm,
// when not empty, follows the parameters (an unattended run's quiet switches).
struct SetupCommand {
    std::string record;
    std::string file;
    std::string parameters;
};
SetupCommand ReadSetupCommand(const std::string& storedRecord, const std::string& quietForm = std::string());

// Runs one row's record on the screen: the disc prompt when the record's disc differs from disc
// ("&" and its number, changed to the record's), the setup program, its wait and the installed
// check, which greys the row. device: 1 for the driver row, whose INSTALLED value must be set.
// quietForm: appended to the parameters (unattended runs only).
RecordOutcome RunRecord(CStandardDlg& screen, IButton& row, std::string& disc, int device, RunAnswers answers,
                        const std::string& quietForm);
