#include "install/controls/ReadingOrder.h"

#include <gtest/gtest.h>

namespace {

constexpr int kButton = 0, kRow = 1, kList = 2;

ControlPlace At(int left, int top, int width, int height, int kind = kButton) {
    return {left, top, left + width, top + height, kind};
}

// The selection screen as it stands, listed as its template lists it (rows are added last).
const std::vector<ControlPlace> kSelection = {
    At(323, 422, 21, 21),       // browse
    At(387, 422, 48, 23),       // install
    At(444, 422, 27, 21),       // back
    At(482, 422, 27, 21),       // exit
    At(14, 149, 283, 21, kRow), // device row
    At(14, 205, 283, 21, kRow), // first application row
    At(14, 226, 283, 21, kRow), // second application row
};

TEST(ReadingOrder, FollowsThePictureNotTheList) {
    EXPECT_EQ(ReadingOrder(kSelection), (std::vector<size_t>{4, 5, 6, 0, 1, 2, 3}));
    // A control a few pixels lower than its neighbour still stands on the neighbour's line; the main
    // menu's web link and exit button overlap by less than half and are two lines.
    const std::vector<ControlPlace> menu = {At(480, 452, 28, 21), At(205, 434, 135, 23), At(20, 453, 31, 21),
                                            At(418, 127, 166, 23), At(417, 157, 166, 23)};
    EXPECT_EQ(ReadingOrder(menu), (std::vector<size_t>{3, 4, 1, 2, 0}));
    EXPECT_TRUE(ReadingOrder({}).empty());
}

TEST(ReadingOrder, ArrowGroupsAreLinesAndColumnsOfOneKind) {
    const std::vector<size_t> order = ReadingOrder(kSelection);
    // The rows form one column, the bottom buttons one line.
    EXPECT_EQ(ArrowGroups(kSelection, order), (std::vector<int>{0, 0, 0, 1, 1, 1, 1}));
    // A column ends at a control of another kind or out of line; the menu's buttons lean by a pixel.
    const std::vector<ControlPlace> menu = {At(418, 127, 166, 23), At(417, 157, 166, 23),
                                            At(417, 188, 166, 23), At(417, 220, 166, 23, kList),
                                            At(417, 260, 166, 23), At(300, 300, 20, 20)};
    EXPECT_EQ(ArrowGroups(menu, ReadingOrder(menu)), (std::vector<int>{0, 0, 0, 1, 2, 3}));
}

TEST(ReadingOrder, StepsWrapWithinTheGroupOrTheWholeOrder) {
    const std::vector<int> groups = {0, 0, 0, 1, 1, 1, 1};
    struct Case {
        size_t at;
        int step;
        bool whole;
        size_t reached;
    };
    for (const Case& c :
         {Case{0, 1, true, 1}, Case{6, 1, true, 0}, Case{0, -1, true, 6}, Case{2, 1, false, 0},
          Case{0, -1, false, 2}, Case{3, -1, false, 6}, Case{6, 1, false, 3}, Case{2, 1, true, 3},
          // No focus among them yet: forward starts at the first, backward at the last.
          Case{7, 1, true, 0}, Case{7, -1, false, 6}})
        EXPECT_EQ(StepInOrder(groups, c.at, c.step, c.whole), c.reached)
            << "from " << c.at << " by " << c.step << (c.whole ? " (Tab)" : " (arrow)");
}

} // namespace
