#include "install/runner/InstallCounts.h"

bool RowToInstall(const RowLook& row) {
    return row.checkImage > 1 && !row.installedLooking;
}

RowCounts CountRows(const std::vector<RowLook>& rows) {
    RowCounts counts;
    counts.rows = static_cast<int>(rows.size());
    for (const RowLook& row : rows) {
        counts.installed += row.checkImage == 0;
        counts.ticked += row.checkImage > 1;
    }
    return counts;
}

bool AskBeforeDriverAlone(bool listsExist, const RowCounts& counts) {
    return listsExist && counts.installed == 0 && counts.ticked == 0;
}

ClosingMessage ClosingMessageFor(const RowCounts& counts, bool listNamesApplications) {
    if (counts.rows == 0 && listNamesApplications)
        return ClosingMessage::None;
    if (counts.installed == counts.rows)
        return ClosingMessage::AllInstalled;
    if (counts.ticked == 0)
        return counts.installed == 0 ? ClosingMessage::NothingChosen
                                     : ClosingMessage::OthersInstalledNothingChosen;
    return ClosingMessage::None;
}
