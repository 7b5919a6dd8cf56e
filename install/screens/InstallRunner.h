// The installation runner: what the install button (1018) of an application selection screen does.
// It checks the disk space, runs the chosen application rows in list order and then the driver
// row, each record's setup program started through the shell and waited for, and shows the
// completion screen when an installed record asks for a restart.
#pragma once

#include <string>

class CStandardDlg;
class IButton;

// Runs on the screen's rows (see CStandardDlg for what it reads and may change) and ends by
// recomputing the screen's disk space. Called once per press, on the user-interface thread.
void RunInstallation(CStandardDlg& screen);

// A stored install record as the runner reads it: record, the copy ExpandMacros has marked
// (disc after "&", mode after "@", restart after "#"); file, the setup program under ProgramFolder;
// parameters, the text after the record's last comma; both trimmed of blanks and tabs.
struct SetupCommand {
    std::string record;
    std::string file;
    std::string parameters;
};
SetupCommand ReadSetupCommand(const std::string& storedRecord);

// Runs one row's record on the screen: the disc prompt when the record's disc differs from disc
// ("&" and its number, changed to the record's), the setup program, its wait and the installed
// check, which greys the row. 1 when the row's software is installed afterwards and its record
// asks for a restart, else 0. device: 1 for the driver row, whose INSTALLED value must be set.
int RunRecord(CStandardDlg& screen, IButton& row, std::string& disc, int device);
