#include "td32/panel/DevModeChange.h"
#include "td32/panel/PanelLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(PanelLayout, ThreeButtonsWithBaseUnits8By16) {
    PanelMetrics metrics = ComputePanelMetrics(3, 8, 16);
    EXPECT_EQ(metrics.hx, 4);
    EXPECT_EQ(metrics.hy, 8);
    EXPECT_EQ(metrics.clientWidth, 184);
    EXPECT_EQ(metrics.clientHeight, 80);
    for (size_t i = 0; i < 3; ++i) {
        DefinitionRect r = PanelButtonRect(metrics, i);
        EXPECT_EQ(r.left, 16 + 52 * static_cast<int>(i));
        EXPECT_EQ(r.top, 16);
        EXPECT_EQ(r.right - r.left, 48);
        EXPECT_EQ(r.bottom - r.top, 48);
    }
    DefinitionRect frame = PanelFrameBounds(metrics);
    EXPECT_EQ(frame.left, 8);
    EXPECT_EQ(frame.top, 8);
    EXPECT_EQ(frame.right, 184 - 16);
    EXPECT_EQ(frame.bottom, 80 - 16);
    EXPECT_EQ(ComputePanelMetrics(1, 7, 13).hx, 4) << "half units round up";
}

TEST(PanelLayout, PositionStaysOnTheScreen) {
    EXPECT_EQ(ClampPanelCoordinate(3000, 200, 1024), 824);
    EXPECT_EQ(ClampPanelCoordinate(-50, 100, 768), 0);
    EXPECT_EQ(ClampPanelCoordinate(10, 100, 768), 10);
    EXPECT_EQ(ClampPanelCoordinate(0, 1200, 1024), -176) << "a panel wider than the screen";
    EXPECT_EQ(DefaultPanelX(1280, 32), 576);
    EXPECT_EQ(DefaultPanelX(1001, 32), 436) << "rounded toward zero";
}

TEST(PanelLayout, WindowPositionText) {
    struct Case {
        const char* text;
        int x, y;
    };
    const Case cases[] = {{"3000,-50", 3000, -50}, {" 12, 34", 12, 34}, {"7", 7, 0}, {"a,b", 0, 0}};
    for (const Case& c : cases) {
        char text[80];
        std::strcpy(text, c.text);
        int x = -1, y = -1;
        ParseWindowPosition(text, x, y);
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
}

TEST(PanelLayout, FocusWrapsAround) {
    EXPECT_EQ(WrapFocusIndex(-1, 3), 2u);
    EXPECT_EQ(WrapFocusIndex(3, 3), 0u);
    EXPECT_EQ(WrapFocusIndex(1, 3), 1u);
    EXPECT_EQ(WrapFocusIndex(-1, 0), 0u);
}

TEST(DevModeChange, OneByteWhenTheRecordReachesPastIt) {
    std::vector<uint8_t> record(220, 0);
    EXPECT_TRUE(ApplyDevModeChange(record.data(), record.size(), DevModeChangeFor(true)));
    EXPECT_EQ(record[196], 2);
    std::vector<uint8_t> shortRecord(196, 0);
    EXPECT_FALSE(ApplyDevModeChange(shortRecord.data(), shortRecord.size(), DevModeChangeFor(true)));
    EXPECT_EQ(DevModeChangeFor(false).offset, 154u);
    EXPECT_EQ(DevModeChangeFor(false).value, 1);
}

} // namespace
