#include "testsupport/Clicks.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/tests/TargetProcess.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class TargetWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = target::startWindow(process);
        ASSERT_NE(window, nullptr) << "target window did not appear";
        status = waitForControl(window, target::statusId);
        ASSERT_NE(status, nullptr);
    }

    ChildProcess process;
    HWND window = nullptr;
    HWND status = nullptr;
};

} // namespace

TEST_F(TargetWindowTest, FindsTheWindowOfAnotherProcessByTitleOrClass) {
    EXPECT_NE(windowProcessId(window), GetCurrentProcessId());
    WindowQuery byTitle;
    byTitle.title = target::title;
    byTitle.processId = process.id();
    EXPECT_EQ(findTopLevelWindow(byTitle), window);
    WindowQuery byClass;
    byClass.className = target::className;
    byClass.processId = process.id();
    EXPECT_EQ(findTopLevelWindow(byClass), window);
    EXPECT_EQ(windowText(window), target::title);
    EXPECT_EQ(windowClassName(window), target::className);
}

TEST_F(TargetWindowTest, WaitingForAMissingWindowEndsAtTheTimeout) {
    WindowQuery missing;
    missing.title = "No such window";
    const DWORD started = GetTickCount();
    EXPECT_EQ(waitForTopLevelWindow(missing, 300), nullptr);
    const DWORD waited = GetTickCount() - started;
    EXPECT_GE(waited, 290u);
    EXPECT_LT(waited, 3000u);
    // A window that matches in all but one field is not found either.
    WindowQuery otherProcess;
    otherProcess.title = target::title;
    otherProcess.processId = GetCurrentProcessId();
    EXPECT_EQ(findTopLevelWindow(otherProcess), nullptr);
}

TEST_F(TargetWindowTest, ReadsControlTextsAcrossProcesses) {
    EXPECT_EQ(windowText(findControl(window, target::countButtonId)), "Count");
    EXPECT_EQ(windowText(status), "count=0 answer=0");
    EXPECT_EQ(findControl(window, 9999), nullptr);
}

TEST_F(TargetWindowTest, ClicksByBothMessageKinds) {
    HWND count = findControl(window, target::countButtonId);
    ASSERT_TRUE(pressButton(count));
    EXPECT_TRUE(waitForWindowText(status, "count=1 answer=0"));
    ASSERT_TRUE(clickByMessages(count));
    EXPECT_TRUE(waitForWindowText(status, "count=2 answer=0"));
    // A press released outside the button is no click: the press after it makes the count 3, not 4.
    ASSERT_TRUE(clickByMessages(count, {-5, -5}));
    ASSERT_TRUE(pressButton(count));
    EXPECT_TRUE(waitUntil([&] { return windowText(status) != "count=2 answer=0"; }));
    EXPECT_FALSE(waitForWindowText(status, "count=4 answer=0", 300));
    EXPECT_EQ(windowText(status), "count=3 answer=0");
}

TEST_F(TargetWindowTest, AnswersTheMessageBoxOfAnotherProcess) {
    ASSERT_TRUE(pressButton(findControl(window, target::askButtonId)));
    WindowQuery query;
    query.processId = process.id();
    HWND box = waitForMessageBox(query);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxCaption(box), target::questionCaption);
    EXPECT_EQ(messageBoxText(box), target::questionText);
    EXPECT_EQ(GetWindow(box, GW_OWNER), window);
    // The same box by caption and by owner.
    WindowQuery byCaption;
    byCaption.title = target::questionCaption;
    EXPECT_EQ(findMessageBox(byCaption), box);
    WindowQuery byOwner;
    byOwner.owner = window;
    EXPECT_EQ(findMessageBox(byOwner), box);
    // A yes/no box has no OK button.
    EXPECT_FALSE(pressMessageBoxButton(box, IDOK));
    ASSERT_TRUE(pressMessageBoxButton(box, IDNO));
    EXPECT_TRUE(waitForWindowText(status, "count=0 answer=7"));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    // The main window itself is a top-level window but no message box.
    WindowQuery anyOfTarget;
    anyOfTarget.processId = process.id();
    EXPECT_EQ(findMessageBox(anyOfTarget), nullptr);
}
