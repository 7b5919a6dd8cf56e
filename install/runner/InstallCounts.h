// The install command's view of the application rows: what it counts before any row runs, and the
// message it ends with when the driver needs nothing (or the question before the driver alone).
#pragma once

#include <vector>

struct RowLook {
    int checkImage = 0;            // 0 installed, 1 not chosen, 2 chosen, 3 required
    bool installedLooking = false; // its normal text colour is its greyed one
};

// A row whose record runs: chosen or required, and not shown as installed.
bool RowToInstall(const RowLook& row);

struct RowCounts {
    int rows = 0;
    int installed = 0; // check image 0
    int ticked = 0;    // check image above 1 (chosen or required), also where the row looks installed
};
RowCounts CountRows(const std::vector<RowLook>& rows);

// The driver is not installed: whether MESSAGE A asks first (lists exist, nothing installed, nothing
// chosen); otherwise the driver simply runs.
bool AskBeforeDriverAlone(bool listsExist, const RowCounts& counts);

enum class ClosingMessage { None, AllInstalled, NothingChosen, OthersInstalledNothingChosen };
// The driver is installed: ALL INSTALLED, MESSAGE B, MESSAGE C, or nothing, from the counts taken
// when the button was pressed. listNamesApplications: the type's OPTION list names any; when none
// of them got a row, nothing can be said of them.
ClosingMessage ClosingMessageFor(const RowCounts& counts, bool listNamesApplications);
