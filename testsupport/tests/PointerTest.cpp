#include "testsupport/MessageBoxes.h"
#include "testsupport/Pointer.h"
#include "testsupport/Screenshot.h"
#include "testsupport/tests/TargetProcess.h"

#include <gtest/gtest.h>

using namespace testsupport;

TEST(Pointer, WineScreenCoordinatesAreTheDisplayCoordinates) {
    // xdotool moves the X pointer in root-window coordinates; Wine reports the same point.
    for (const POINT p : {POINT{10, 20}, POINT{333, 222}}) {
        ASSERT_TRUE(pointerMoveTo(p));
        POINT seen{};
        EXPECT_TRUE(waitUntil([&] { return GetCursorPos(&seen) && seen.x == p.x && seen.y == p.y; }))
            << "at " << seen.x << "," << seen.y << " instead of " << p.x << "," << p.y;
    }
}

TEST(Pointer, ReportsWhetherXdotoolSucceeded) {
    EXPECT_TRUE(runXdotool({"getmouselocation"}));
    EXPECT_FALSE(runXdotool({"no-such-command"}));
}

TEST(Pointer, ClicksAButtonOfAnotherProcess) {
    ChildProcess process;
    HWND window = target::startWindow(process);
    ASSERT_NE(window, nullptr);
    HWND count = findControl(window, target::countButtonId);
    HWND status = findControl(window, target::statusId);
    ASSERT_TRUE(pointerClick(count));
    EXPECT_TRUE(waitForWindowText(status, "count=1 answer=0"));

    // Pressed and held: the button shows pushed, and only the release is the click.
    ASSERT_TRUE(pointerMoveTo(centreOnScreen(count)));
    ASSERT_TRUE(pointerDown());
    EXPECT_TRUE(waitUntil([&] { return (SendMessageA(count, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }));
    EXPECT_EQ(windowText(status), "count=1 answer=0");
    ASSERT_TRUE(pointerUp());
    EXPECT_TRUE(waitForWindowText(status, "count=2 answer=0"));

    // Released away from the button, a press is no click.
    ASSERT_TRUE(pointerDown());
    const RECT button = windowScreenRect(count);
    ASSERT_TRUE(pointerMoveTo({button.right + 40, button.bottom + 40}));
    ASSERT_TRUE(pointerUp());
    ASSERT_TRUE(pointerClick(count));
    EXPECT_TRUE(waitForWindowText(status, "count=3 answer=0"));
}

TEST(MessageBoxIcons, TellsWhichStandardIconABoxShows) {
    const struct {
        const char* kind;
        MessageBoxIcon icon;
    } cases[] = {{"error", MessageBoxIcon::Error},     {"question", MessageBoxIcon::Question},
                 {"warning", MessageBoxIcon::Warning}, {"information", MessageBoxIcon::Information},
                 {"none", MessageBoxIcon::None},       {"application", MessageBoxIcon::Unknown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ChildProcess process;
        ASSERT_TRUE(target::start(process, {"--box", c.kind}));
        WindowQuery query;
        query.title = target::boxCaption;
        query.processId = process.id();
        HWND box = waitForMessageBox(query);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(messageBoxText(box), target::boxText);
        // Wait until it is painted: the icon is read from the screen.
        HWND text = findControl(box, messageBoxTextId);
        ASSERT_TRUE(
            waitUntil([&] { return IsWindowVisible(text) && GetUpdateRect(box, nullptr, FALSE) == FALSE; }));
        MessageBoxIcon seen = MessageBoxIcon::Unknown;
        waitUntil([&] { return (seen = messageBoxIcon(box)) == c.icon; }, 3000);
        EXPECT_STREQ(iconName(seen), iconName(c.icon));
        EXPECT_TRUE(saveWindowPng(box, std::string("testsupport_box_") + c.kind + ".png"));
        ASSERT_TRUE(pressMessageBoxButton(box, IDOK));
        ASSERT_TRUE(process.waitForExit());
        EXPECT_EQ(process.exitCode(), DWORD(IDOK));
    }
}
