#include "testsupport/Screenshot.h"
#include "testsupport/tests/TargetProcess.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace testsupport;

TEST(Screenshot, SamplesKnownColoursAndSavesAPng) {
    ChildProcess process;
    HWND window = target::startWindow(process);
    ASSERT_NE(window, nullptr);
    const Rgb panel{target::panelRed, target::panelGreen, target::panelBlue};
    const int panelMiddle = target::panelSize / 2;
    RgbImage client;
    // The window may still be painting its first frame.
    EXPECT_TRUE(waitUntil([&] {
        client = captureClientArea(window);
        return client.at(target::panelLeft + panelMiddle, target::panelTop + panelMiddle) == panel;
    }));
    RECT clientRect{};
    GetClientRect(window, &clientRect);
    EXPECT_EQ(client.width, clientRect.right);
    EXPECT_EQ(client.height, clientRect.bottom);
    // The panel's corners are inside it, the points just outside are the window background.
    const DWORD face = GetSysColor(COLOR_BTNFACE);
    const Rgb background{GetRValue(face), GetGValue(face), GetBValue(face)};
    const int l = target::panelLeft, t = target::panelTop, r = l + target::panelSize - 1,
              b = t + target::panelSize - 1;
    for (const POINT p : {POINT{l, t}, POINT{r, b}})
        EXPECT_EQ(client.at(p.x, p.y), panel) << p.x << "," << p.y;
    for (const POINT p : {POINT{l - 1, t}, POINT{r + 1, b}, POINT{l, b + 1}})
        EXPECT_EQ(client.at(p.x, p.y), background) << p.x << "," << p.y;

    // The whole window: frame and caption included, the client area at its offset.
    const RgbImage whole = captureWindow(window);
    const RECT windowRect = windowScreenRect(window), clientOnScreen = clientScreenRect(window);
    EXPECT_EQ(whole.width, windowRect.right - windowRect.left);
    EXPECT_EQ(whole.height, windowRect.bottom - windowRect.top);
    EXPECT_EQ(whole.at(clientOnScreen.left - windowRect.left + l, clientOnScreen.top - windowRect.top + t),
              panel);

    const char file[] = "testsupport_target.png";
    ASSERT_TRUE(saveWindowPng(window, file));
    std::ifstream png(file, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(Screenshot, TellsWhetherAnotherWindowLiesOverAWindowOrItsControl) {
    ChildProcess process;
    HWND window = target::startWindow(process);
    ASSERT_NE(window, nullptr);
    HWND count = findControl(window, target::countButtonId);
    ASSERT_NE(count, nullptr);
    const RECT below = windowScreenRect(count);
    // A window of this process comes up over the button, then moves off it.
    HWND cover = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, below.left, below.top, 20, 20,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(uncovered(count)); // hidden
    ShowWindow(cover, SW_SHOWNA);
    EXPECT_FALSE(uncovered(count));
    EXPECT_FALSE(uncovered(window));
    EXPECT_TRUE(uncovered(cover));
    SetWindowPos(cover, nullptr, below.right + 5, below.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(uncovered(count));
    EXPECT_FALSE(uncovered(window)); // still over the window, beside the button
    DestroyWindow(cover);
    EXPECT_TRUE(uncovered(window));
}
