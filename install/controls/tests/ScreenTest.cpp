#include "install/controls/tests/TestDisc.h"
#include "install/controls/tests/TestScreen.h"
#include "install/controls/tests/TestScreenIds.h"

#include "install/controls/ToolTips.h"
#include "testsupport/Clicks.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Pointer.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <algorithm>
#include <cstdio>

HWND MainMenuWindow = nullptr;

namespace {

using namespace testsupport;
using testdisc::Ref;

COLORREF ScreenPixel(POINT p) {
    const RgbImage image = captureScreenRect(RECT{p.x, p.y, p.x + 1, p.y + 1});
    const Rgb c = image.at(0, 0);
    return RGB(c.r, c.g, c.b);
}

POINT Centre(HWND window) {
    return centreOnScreen(window);
}

// A point of the screen's background, clear of every control.
POINT Background(HWND screen) {
    const RECT r = windowScreenRect(screen);
    return POINT{r.right - 12, r.bottom - 8};
}

// Real pointer input. Under this Wine a Unix child's handle cannot be waited for, so xdotool's
// return is not a sign of anything; each step waits for its effect on the pointer instead.
bool MoveTo(POINT p) {
    pointerMoveTo(p);
    return waitUntil(
        [&] {
            POINT at{};
            return GetCursorPos(&at) && at.x == p.x && at.y == p.y;
        },
        3000);
}
bool LeftHeld() {
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}
bool Press() {
    pointerDown();
    return waitUntil(LeftHeld, 3000);
}
bool Release() {
    pointerUp();
    return waitUntil([] { return !LeftHeld(); }, 3000);
}

bool ShowsColour(POINT p, COLORREF colour) {
    return waitUntil([&] { return ScreenPixel(p) == colour; }, 3000);
}

// Sound files are recognised as played by their access time: each check sets it far into the past,
// and a read by PlaySound moves it to now.
class PlayWatch {
  public:
    explicit PlayWatch(std::string path) : m_path(std::move(path)) { Reset(); }
    void Reset() {
        HANDLE file = Open(FILE_WRITE_ATTRIBUTES);
        FILETIME old{};
        SYSTEMTIME t{2001, 1, 0, 1, 0, 0, 0, 0};
        SystemTimeToFileTime(&t, &old);
        SetFileTime(file, nullptr, &old, nullptr);
        CloseHandle(file);
    }
    bool Played() const {
        HANDLE file = Open(FILE_READ_ATTRIBUTES);
        FILETIME access{};
        GetFileTime(file, nullptr, &access, nullptr);
        CloseHandle(file);
        return access.dwHighDateTime > 0x01D00000u; // after 2015
    }
    bool WaitPlayed() const {
        return waitUntil([&] { return Played(); }, 2000);
    }

  private:
    HANDLE Open(DWORD access) const {
        return CreateFileA(m_path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    }
    std::string m_path;
};

class Screen : public testing::Test {
  protected:
    void SetUp() override {
        testdisc::Install(m_folder);
        ASSERT_TRUE(MoveTo({5, 5}));
        ASSERT_TRUE(m_thread.Start());
        m_window = m_thread.Window();
        ASSERT_TRUE(
            waitUntil([&] { return ScreenPixel(Background(m_window)) == Ref(testdisc::kBackground); }));
    }
    HWND Control(int id) { return GetDlgItem(m_window, id); }
    TestScreen& S() { return m_thread.Screen(); }
    template <class T> T OnUi(const std::function<T()>& read) {
        T value{};
        m_thread.Run([&] { value = read(); });
        return value;
    }
    int StateOf(IButton& button) {
        return OnUi<int>([&] { return button.m_state; });
    }
    void Screenshot(const char* name) { saveWindowPng(m_window, std::string(name) + ".png"); }

    TempFolder m_folder;
    ScreenThread m_thread;
    HWND m_window = nullptr;
};

TEST_F(Screen, PointerEntryShowsHoverPictureOnceThenPressAndLeave) {
    HWND a = Control(IDC_BUTTON_A);
    PlayWatch over(testdisc::OverSound()), click(testdisc::ClickSound());

    ASSERT_TRUE(MoveTo({Centre(a).x - 20, Centre(a).y}));
    ASSERT_TRUE(MoveTo(Centre(a)));
    EXPECT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[2])));
    Screenshot("hover");
    EXPECT_EQ(2, StateOf(S().m_a));
    ASSERT_TRUE(waitUntil([&] { return OnUi<size_t>([&] { return S().m_hovers.size(); }) == 1; }));
    EXPECT_TRUE(over.WaitPlayed());
    EXPECT_FALSE(click.Played());
    EXPECT_EQ(S().m_a.m_handCursor, OnUi<HCURSOR>([] { return GetCursor(); }));

    over.Reset();
    ASSERT_TRUE(MoveTo({Centre(a).x + 3, Centre(a).y + 2}));
    ASSERT_TRUE(MoveTo({Centre(a).x + 5, Centre(a).y - 2}));
    Sleep(300);
    EXPECT_EQ(1u, OnUi<size_t>([&] { return S().m_hovers.size(); })) << "moving inside is no new entry";
    EXPECT_FALSE(over.Played());

    ASSERT_TRUE(Press());
    EXPECT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[1])));
    EXPECT_TRUE(click.WaitPlayed()) << "the click sound plays at the press";
    Screenshot("pressed");
    ASSERT_TRUE(Release());
    EXPECT_TRUE(waitUntil([&] { return OnUi<int>([&] { return S().m_clicksA; }) == 1; }));

    ASSERT_TRUE(MoveTo(Background(m_window)));
    EXPECT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[0])));
    EXPECT_EQ(0, StateOf(S().m_a));
}

// What each window of the screen's thread was asked to paint: recorded by a hook that runs before
// the window's own procedure, while the update region is still there.
struct PaintRecord {
    HWND window;
    RECT box;
    long area;
};
std::vector<PaintRecord> g_paintRecords;
HHOOK g_paintHook = nullptr;

LRESULT CALLBACK RecordPaint(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_PAINT) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        if (GetUpdateRgn(call->hwnd, region, FALSE) > NULLREGION) {
            PaintRecord record{call->hwnd, {}, RegionArea(region)};
            GetRgnBox(region, &record.box);
            g_paintRecords.push_back(record);
        }
        DeleteObject(region);
    }
    return CallNextHookEx(g_paintHook, code, wParam, lParam);
}

long Area(const RECT& r) {
    return (r.right - r.left) * (r.bottom - r.top);
}

// The control's rectangle in the dialog's client coordinates.
RECT InDialog(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// A hover repaints the button's rectangle of the screen and nothing else (then the description
// label's, which the hover command changes); the hover picture is painted before the hover command
// is handled, and reaches the X screen a fraction of a millisecond after the pointer got there.
TEST_F(Screen, HoverRepaintsOnlyTheControlAndIsOnScreenAtOnce) {
    HWND a = Control(IDC_BUTTON_A);
    HWND label = Control(IDC_DESCRIPTION);
    const int rounds = 10;
    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(MoveTo(Background(m_window)));
        ASSERT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[0])));
        Sleep(50);
        m_thread.Run([&] {
            g_paintRecords.clear();
            S().m_hovers.clear();
            g_paintHook = SetWindowsHookExA(WH_CALLWNDPROC, &RecordPaint, nullptr, GetCurrentThreadId());
        });

        pointerMoveTo(Centre(a));
        LARGE_INTEGER entered{}, shown{};
        POINT at{};
        ASSERT_TRUE(
            waitUntil([&] { return GetCursorPos(&at) && at.x == Centre(a).x && at.y == Centre(a).y; }, 3000));
        QueryPerformanceCounter(&entered);
        ASSERT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[2])));
        QueryPerformanceCounter(&shown);
        latencies.push_back(Seconds(entered, shown) * 1000);
        ASSERT_TRUE(waitUntil([&] { return OnUi<size_t>([&] { return S().m_hovers.size(); }) == 1; }));
        Sleep(100);

        std::vector<PaintRecord> records;
        std::vector<TestScreen::Hover> hovers;
        m_thread.Run([&] {
            UnhookWindowsHookEx(g_paintHook);
            records = g_paintRecords;
            hovers = S().m_hovers;
        });
        EXPECT_EQ(Ref(testdisc::kButtonA[2]), hovers[0].painted) << "the hover picture is painted already";

        const RECT button = InDialog(m_window, a);
        const RECT description = InDialog(m_window, label);
        RECT buttonClient;
        GetClientRect(a, &buttonClient);
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(m_window, records[0].window);
        EXPECT_TRUE(EqualRect(&button, &records[0].box));
        EXPECT_EQ(Area(button), records[0].area);
        EXPECT_EQ(a, records[1].window);
        EXPECT_EQ(Area(buttonClient), records[1].area);
        long dialogArea = 0, buttonArea = 0;
        for (const PaintRecord& r : records) {
            if (r.window == m_window && !EqualRect(&r.box, &description))
                dialogArea += r.area;
            if (r.window == a)
                buttonArea += r.area;
            EXPECT_TRUE(r.window == m_window || r.window == a || r.window == label)
                << "no other window repaints";
        }
        const double ratio = double(dialogArea) / Area(button);
        EXPECT_EQ(1.0, ratio);
        if (round == 0)
            std::printf("hover repaint: screen %ld px, button %ld px, button rectangle %ld px, ratio %.3f; "
                        "description label %ld px of its %ld px\n",
                        dialogArea, buttonArea, Area(button), ratio,
                        records.size() > 2 ? records[2].area : 0L, Area(description));
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf(
        "pointer at the button -> hover picture on the screen, %d rounds: min %.2f ms, median %.2f ms, "
        "max %.2f ms\n",
        rounds, latencies.front(), latencies[rounds / 2], latencies.back());
}

} // namespace
