#include "install/runner/InstallCounts.h"

#include <gtest/gtest.h>

namespace {

TEST(InstallCounts, RowsCountedAndChosenForTheRun) {
    const std::vector<RowLook> rows = {
        {0, true},  // installed
        {1, false}, // not chosen
        {2, false}, // chosen
        {3, false}, // required
        {2, true},  // chosen but installed by other means since the list was built
    };
    const RowCounts counts = CountRows(rows);
    EXPECT_EQ(counts.rows, 5);
    EXPECT_EQ(counts.installed, 1);
    EXPECT_EQ(counts.ticked, 3);
    const bool run[] = {false, false, true, true, false};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(RowToInstall(rows[i]), run[i]) << i;
}

TEST(InstallCounts, WhatTheCommandSaysAtItsEnd) {
    const struct {
        RowCounts counts;
        bool listsExist;
        bool listNamesApplications;
        bool askBeforeDriver;
        ClosingMessage message;
    } cases[] = {
        {{3, 0, 0}, true, true, true, ClosingMessage::NothingChosen},
        {{3, 0, 0}, false, true, false, ClosingMessage::NothingChosen},
        {{3, 1, 0}, true, true, false, ClosingMessage::OthersInstalledNothingChosen},
        {{3, 3, 0}, true, true, false, ClosingMessage::AllInstalled},
        {{3, 1, 2}, true, true, false, ClosingMessage::None},
        {{3, 0, 1}, true, true, false, ClosingMessage::None},
        {{0, 0, 0}, false, false, false, ClosingMessage::AllInstalled}, // no list: nothing left to install
        // The list names applications but none got a row (each was refused as it was built).
        {{0, 0, 0}, true, true, true, ClosingMessage::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counts.rows << " rows, " << c.counts.installed << " installed, "
                                        << c.counts.ticked << " chosen");
        EXPECT_EQ(AskBeforeDriverAlone(c.listsExist, c.counts), c.askBeforeDriver);
        EXPECT_EQ(ClosingMessageFor(c.counts, c.listNamesApplications), c.message);
    }
}

} // namespace
