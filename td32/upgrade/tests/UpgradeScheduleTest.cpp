#include "td32/upgrade/UpgradeDialogLayout.h"
#include "td32/upgrade/UpgradeSchedule.h"

#include <gtest/gtest.h>

namespace {

const uint32_t Now = 1800000000u; // January 2027

struct ScheduleCase {
    const char* what;
    bool stored;
    uint32_t value;
    uint32_t now;
    UpgradeStep step;
};

TEST(UpgradeStepAtStart, DialogOnceThenTheQuestionAfterMoreThan29Days) {
    const uint32_t day = 24 * 60 * 60;
    const ScheduleCase cases[] = {
        {"nothing stored", false, 12345, Now, UpgradeStep::Nothing},
        {"switched off", true, 0, Now, UpgradeStep::Nothing},
        {"pending", true, 0xFFFFFFFFu, Now, UpgradeStep::ShowInformation},
        {"exactly 29 days", true, Now - 29 * day, Now, UpgradeStep::Nothing},
        {"29 days and 1 second", true, Now - 29 * day - 1, Now, UpgradeStep::AskReminder},
        {"a year", true, Now - 365 * day, Now, UpgradeStep::AskReminder},
        {"shown a moment ago", true, Now, Now, UpgradeStep::Nothing},
        {"clock set back a year", true, Now + 365 * day, Now, UpgradeStep::Nothing},
        {"future time passed by 29 days", true, Now + day, Now + 30 * day + 1, UpgradeStep::AskReminder},
        // The 32-bit difference, not the 32-bit comparison, decides around the wrap of the clock.
        {"across the wrap of 32 bits", true, 0xFFFFFFF0u - 30 * day, 0xFFFFFFF0u + 100,
         UpgradeStep::AskReminder},
    };
    for (const ScheduleCase& c : cases) {
        EXPECT_EQ(UpgradeStepAtStart(c.stored, c.value, c.now), c.step) << c.what;
    }
}

TEST(FitUpgradeDialog, MovesWhatLiesBelowTheTextAndCentresTheDialog) {
    UpgradeDialogLayout before;
    before.text = {21, 20, 309, 85};
    before.frame = {10, 10, 320, 94};
    before.checkBox = {10, 104, 235, 120};
    before.ok = {245, 123, 320, 146};
    before.dialog = {0, 0, 336, 190};

    for (int dy : {47, -30, 0}) {
        UpgradeDialogLayout after = FitUpgradeDialog(before, dy, 1024, 768);
        EXPECT_EQ(after.text.top, 20);
        EXPECT_EQ(after.text.Height(), 65 + dy);
        EXPECT_EQ(after.text.Width(), 288);
        EXPECT_EQ(after.frame.top, 10);
        EXPECT_EQ(after.frame.Height(), 84 + dy);
        EXPECT_EQ(after.checkBox.top, 104 + dy);
        EXPECT_EQ(after.checkBox.Height(), 16);
        EXPECT_EQ(after.ok.top, 123 + dy);
        EXPECT_EQ(after.ok.left, 245);
        EXPECT_EQ(after.ok.Height(), 23);
        EXPECT_EQ(after.dialog.Width(), 336);
        EXPECT_EQ(after.dialog.Height(), 190 + dy);
        EXPECT_EQ(after.dialog.left, (1024 - 336) / 2);
        EXPECT_EQ(after.dialog.top, (768 - 190 - dy) / 2);
    }
}

TEST(FitUpgradeDialog, CentringRoundsTowardZeroAlsoWhenLargerThanTheScreen) {
    UpgradeDialogLayout before{};
    before.dialog = {100, 100, 401, 300}; // 301 wide
    UpgradeDialogLayout odd = FitUpgradeDialog(before, 1, 1024, 768);
    EXPECT_EQ(odd.dialog.left, 361); // 723 / 2
    EXPECT_EQ(odd.dialog.top, 283);  // 567 / 2
    UpgradeDialogLayout huge = FitUpgradeDialog(before, 1000, 200, 768);
    EXPECT_EQ(huge.dialog.left, -50); // -101 / 2
    EXPECT_EQ(huge.dialog.top, -216); // -433 / 2
}

} // namespace
