#include "install/controls/tests/TestDisc.h"
#include "install/controls/tests/TestScreen.h"
#include "install/controls/tests/TestScreenIds.h"

#include "install/config/Stores.h"
#include "install/controls/ControlRepaint.h"
#include "install/controls/ScaledDialog.h"
#include "install/controls/StyleFonts.h"
#include "install/controls/ToolTips.h"
#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "testsupport/ChildProcess.h"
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

using testsupport::TempFolder;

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

// Real pointer input; each step also waits until this process sees its effect, so that the next
// step does not overtake it.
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
// and a read by PlaySound moves it to now (the file system records access times, as ext4's
// default relatime does for a time older than the file's change).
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
    EXPECT_TRUE(waitUntil([&] {
        return OnUi<std::string>([&] { return S().m_clicksA; }) == "callback notification ";
    })) << "the button's own callback at the release, then the screen's click notification";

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

// When the screen's thread took the first pointer movement for a window out of its queue.
HWND g_movementWindow = nullptr;
LARGE_INTEGER g_movementTaken{};
HHOOK g_movementHook = nullptr;

LRESULT CALLBACK RecordMovement(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_MOUSEMOVE &&
        msg->hwnd == g_movementWindow && g_movementTaken.QuadPart == 0)
        QueryPerformanceCounter(&g_movementTaken);
    return CallNextHookEx(g_movementHook, code, wParam, lParam);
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
    std::vector<double> latencies, painted, queued, handled;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_TRUE(MoveTo(Background(m_window)));
        ASSERT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[0])));
        Sleep(50);
        m_thread.Run([&] {
            g_paintRecords.clear();
            S().m_hovers.clear();
            g_paintHook = SetWindowsHookExA(WH_CALLWNDPROC, &RecordPaint, nullptr, GetCurrentThreadId());
            g_movementWindow = a;
            g_movementTaken.QuadPart = 0;
            g_movementHook = SetWindowsHookExA(WH_GETMESSAGE, &RecordMovement, nullptr, GetCurrentThreadId());
        });

        // xdotool is not waited for here: this thread watches, without pausing, for Wine to see the
        // pointer at the button and then for the hover picture to reach the X screen.
        ChildProcess xdotool;
        ASSERT_TRUE(xdotool.start("Z:\\usr\\bin\\xdotool mousemove " + std::to_string(Centre(a).x) + " " +
                                  std::to_string(Centre(a).y)));
        LARGE_INTEGER entered{}, shown{}, deadline{};
        QueryPerformanceCounter(&deadline);
        POINT at{};
        do
            QueryPerformanceCounter(&entered);
        while (!(GetCursorPos(&at) && at.x == Centre(a).x && at.y == Centre(a).y) &&
               Seconds(deadline, entered) < 3);
        do
            QueryPerformanceCounter(&shown);
        while (ScreenPixel(Centre(a)) != Ref(testdisc::kButtonA[2]) && Seconds(entered, shown) < 3);
        ASSERT_LT(Seconds(entered, shown), 3) << "the hover picture reached the screen";
        latencies.push_back(Seconds(entered, shown) * 1000);
        ASSERT_TRUE(waitUntil([&] { return OnUi<size_t>([&] { return S().m_hovers.size(); }) == 1; }));
        Sleep(100);

        std::vector<PaintRecord> records;
        std::vector<TestScreen::Hover> hovers;
        m_thread.Run([&] {
            UnhookWindowsHookEx(g_paintHook);
            UnhookWindowsHookEx(g_movementHook);
            records = g_paintRecords;
            hovers = S().m_hovers;
        });
        EXPECT_EQ(Ref(testdisc::kButtonA[2]), hovers[0].painted) << "the hover picture is painted already";
        painted.push_back(Seconds(entered, hovers[0].when) * 1000);
        queued.push_back(Seconds(entered, g_movementTaken) * 1000);
        handled.push_back(Seconds(g_movementTaken, hovers[0].when) * 1000);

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
    auto report = [&](const char* what, std::vector<double>& ms) {
        std::sort(ms.begin(), ms.end());
        std::printf("%s, %d rounds: min %.2f ms, median %.2f ms, max %.2f ms\n", what, rounds, ms.front(),
                    ms[rounds / 2], ms.back());
    };
    report("pointer at the button -> its movement message taken from the queue", queued);
    report("movement message taken -> hover picture painted, hover command running", handled);
    report("pointer at the button -> hover picture painted, hover command running", painted);
    std::printf(
        "pointer at the button -> hover picture on the screen, %d rounds: min %.2f ms, median %.2f ms, "
        "max %.2f ms\n",
        rounds, latencies.front(), latencies[rounds / 2], latencies.back());
}

TEST_F(Screen, AfterAClickTheNextMovementsCountAsEnteringAgain) {
    HWND a = Control(IDC_BUTTON_A);
    ASSERT_TRUE(MoveTo({Centre(a).x - 10, Centre(a).y}));
    ASSERT_TRUE(waitUntil([&] { return OnUi<size_t>([&] { return S().m_hovers.size(); }) == 1; }));
    Sleep(300); // the first hover's sound has read its file
    PlayWatch over(testdisc::OverSound());
    ASSERT_TRUE(Press());
    ASSERT_TRUE(Release());
    // Wine's own movement message after the capture ends may already be the one that enters.
    for (int dx = 0; dx < 4; ++dx) {
        ASSERT_TRUE(MoveTo({Centre(a).x + dx, Centre(a).y}));
        Sleep(30); // each movement handled on its own, not merged with the next
    }
    EXPECT_TRUE(waitUntil([&] { return OnUi<size_t>([&] { return S().m_hovers.size(); }) == 2; }));
    EXPECT_TRUE(over.WaitPlayed());
    EXPECT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[2])));
}

TEST_F(Screen, DescriptionFollowsTheHoveredButtonAndGoesOnTheBackground) {
    HWND a = Control(IDC_BUTTON_A), b = Control(IDC_BUTTON_B), label = Control(IDC_DESCRIPTION);
    ASSERT_TRUE(MoveTo(Centre(a)));
    EXPECT_TRUE(waitUntil([&] { return windowText(label) == testdisc::kDescriptionA; }));
    EXPECT_EQ(testdisc::kDescriptionA, OnUi<std::string>([&] { return S().m_description.m_text; }))
        << "the style prefix is taken off";
    EXPECT_EQ(RGB(0, 0, 128), OnUi<COLORREF>([&] { return S().m_description.m_styles[0].colour; }));
    // Straight from one button onto the other: the text is replaced.
    const RECT ra = windowScreenRect(a), rb = windowScreenRect(b);
    ASSERT_LT(ra.right, rb.left);
    ASSERT_TRUE(MoveTo({ra.right - 1, Centre(a).y}));
    ASSERT_TRUE(MoveTo({rb.left, Centre(b).y}));
    EXPECT_TRUE(waitUntil([&] { return windowText(label) == testdisc::kDescriptionB; }));
    Screenshot("description");
    // The pointer on the background: the description goes, and so does its ink.
    ASSERT_TRUE(MoveTo(Background(m_window)));
    EXPECT_TRUE(waitUntil([&] { return windowText(label).empty(); }));
    EXPECT_TRUE(OnUi<std::string>([&] { return S().m_description.m_text; }).empty());
    const RgbImage shown = captureScreenRect(windowScreenRect(label));
    ASSERT_GT(shown.width, 0);
    int ink = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            ink += shown.at(x, y) !=
                   Rgb{testdisc::kBackground.r, testdisc::kBackground.g, testdisc::kBackground.b};
    EXPECT_EQ(0, ink);
}

// A plain button does not take the hover look while a press that began elsewhere is held; once the
// button is released the next movement enters it.
TEST_F(Screen, DragFromElsewhereDoesNotTakeTheHoverLook) {
    HWND a = Control(IDC_BUTTON_A), b = Control(IDC_BUTTON_B), link = Control(IDC_LINK);
    auto hoversOfA = [&] {
        return OnUi<long>([&] {
            return long(
                std::count_if(S().m_hovers.begin(), S().m_hovers.end(),
                              [](const TestScreen::Hover& h) { return h.command == kFirstHoverCommand; }));
        });
    };
    // From the link, which takes the press without capturing the pointer, and from button B,
    // which holds the capture while its press lasts.
    for (HWND from : {link, b}) {
        SCOPED_TRACE(from == link ? "from the link" : "from button B");
        ASSERT_TRUE(MoveTo(Background(m_window)));
        ASSERT_TRUE(MoveTo(Centre(from)));
        ASSERT_TRUE(MoveTo({Centre(from).x + 1, Centre(from).y}));
        const long before = hoversOfA();
        ASSERT_TRUE(Press());
        if (from == b) {
            EXPECT_TRUE(ShowsColour(Centre(b), Ref(testdisc::kButtonB[1])));
        }
        ASSERT_TRUE(MoveTo({Centre(a).x, Centre(a).y + 5}));
        ASSERT_TRUE(MoveTo(Centre(a)));
        Sleep(200);
        EXPECT_EQ(Ref(testdisc::kButtonA[0]), ScreenPixel(Centre(a)));
        EXPECT_EQ(before, hoversOfA());
        EXPECT_NE(2, StateOf(S().m_a));
        if (from == b) {
            // The pressed look goes with the system button's own release of its pushed state.
            EXPECT_EQ(Ref(testdisc::kButtonB[0]), ScreenPixel(Centre(b)));
        }
        ASSERT_TRUE(Release());
        if (from == b) {
            EXPECT_TRUE(ShowsColour(Centre(b), Ref(testdisc::kButtonB[0])));
        }
        ASSERT_TRUE(MoveTo({Centre(a).x + 2, Centre(a).y}));
        ASSERT_TRUE(MoveTo({Centre(a).x + 4, Centre(a).y}));
        EXPECT_TRUE(ShowsColour(Centre(a), Ref(testdisc::kButtonA[2])));
    }
    EXPECT_EQ(std::vector<int>{24576}, OnUi<std::vector<int>>([&] { return S().m_linkPresses; }))
        << "one call per press, with the link's argument";
}

TEST_F(Screen, WindowMovesWhenDraggedByItsBackgroundOnly) {
    const RECT before = windowScreenRect(m_window);
    const POINT from = Background(m_window);
    ASSERT_TRUE(MoveTo(from));
    ASSERT_TRUE(Press());
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(MoveTo({from.x + 10 * step, from.y + 7 * step}));
    ASSERT_TRUE(Release());
    RECT moved{};
    EXPECT_TRUE(waitUntil([&] {
        moved = windowScreenRect(m_window);
        return moved.left == before.left + 40 && moved.top == before.top + 28;
    })) << "moved to "
        << moved.left << "," << moved.top << " from " << before.left << "," << before.top;

    for (int id : {IDC_BUTTON_B, IDC_LINK}) {
        const RECT start = windowScreenRect(m_window);
        const POINT on = Centre(Control(id));
        ASSERT_TRUE(MoveTo(on));
        ASSERT_TRUE(Press());
        ASSERT_TRUE(MoveTo({on.x + 30, on.y + 30}));
        ASSERT_TRUE(Release());
        Sleep(200);
        const RECT after = windowScreenRect(m_window);
        EXPECT_TRUE(EqualRect(&start, &after)) << "dragged on control " << id;
    }
}

TEST_F(Screen, SmallButtonsShowTheirTextAsTooltipAndOnlyTheirPicture) {
    struct {
        int id;
        const char* tip;
    } cases[] = {{IDC_BACK, testdisc::kBackTip}, {IDC_EXIT, testdisc::kExitTip}};
    for (const auto& c : cases) {
        HWND button = Control(c.id);
        EXPECT_TRUE(OnUi<std::string>([&] { return S().m_back.m_text + S().m_exit.m_text; }).empty());
        ASSERT_TRUE(MoveTo(Background(m_window)));
        ASSERT_TRUE(MoveTo(Centre(button)));
        ASSERT_TRUE(MoveTo({Centre(button).x + 1, Centre(button).y}));
        EXPECT_TRUE(waitUntil([] { return ToolTipWindow && IsWindowVisible(ToolTipWindow); }, 5000)) << c.tip;
        char text[80] = "";
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        SendMessageA(ToolTipWindow, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        EXPECT_STREQ(c.tip, text);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(button), tool.uId);
        if (c.id == IDC_EXIT)
            saveWindowPng(GetDesktopWindow(), "tooltip.png");
    }
}

// A kind-3 item toggles its check picture 1 <-> 2 at each click; 0 and 3 never change, and neither
// does an item whose pressed colour is the greyed colour.
TEST_F(Screen, ToggleItemChangesOnlyBetweenOneAndTwo) {
    HWND item = Control(IDC_ITEM);
    struct {
        int start;
        bool greyed;
        int afterOne, afterTwo;
    } cases[] = {{1, false, 2, 1}, {2, false, 1, 2}, {0, false, 0, 0}, {3, false, 3, 3}, {1, true, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << (c.greyed ? ", greyed" : ""));
        m_thread.Run([&] {
            S().m_item.m_checkImage = c.start;
            S().m_item.m_styles[3].colour = c.greyed ? S().m_item.m_styles[1].colour : RGB(1, 2, 3);
        });
        int seen[2];
        for (int& s : seen)
            m_thread.Run([&] {
                SendMessageA(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                SendMessageA(item, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                s = S().m_item.m_checkImage;
            });
        EXPECT_EQ(c.afterOne, seen[0]);
        EXPECT_EQ(c.afterTwo, seen[1]);
    }
    // What the item shows follows: the chosen picture's colour at its left edge.
    m_thread.Run([&] { S().m_item.m_checkImage = 2; });
    RefreshControlArea(m_window, item);
    const RECT r = windowScreenRect(item);
    EXPECT_TRUE(ShowsColour({r.left + 2, r.top + 2}, Ref(testdisc::kChecks[2])));
}

// The caption of a check-style item starts at the width of check picture 0 and 3 pixels down,
// whichever check picture is shown: its pixels are those of the caption drawn there alone.
TEST_F(Screen, CheckItemCaptionStartsAtTheFirstCheckPicturesWidth) {
    RECT client;
    GetClientRect(Control(IDC_ITEM), &client);
    const int width = client.right, height = client.bottom;
    for (int kind : {2, 3})
        for (int shown = 0; shown < 4; ++shown) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", check picture " << shown);
            std::vector<COLORREF> drawn, expected;
            m_thread.Run([&] {
                IButton& item = S().m_item;
                item.m_kind = kind;
                item.m_checkImage = shown;
                item.m_state = 0;
                for (bool reference : {false, true}) {
                    HDC dc = CreateCompatibleDC(nullptr);
                    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
                    HGDIOBJ old = SelectObject(dc, bitmap);
                    RECT all{0, 0, width, height};
                    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                    if (reference) {
                        SetBkMode(dc, TRANSPARENT);
                        SetTextColor(dc, item.m_styles[0].colour);
                        HFONT font = CreateFontIndirectA(&item.m_styles[0].font);
                        HGDIOBJ previous = SelectObject(dc, font);
                        RECT at{testdisc::kCheckWidths[0], 3, width + testdisc::kCheckWidths[0], height + 3};
                        DrawTextA(dc, "Item caption", -1, &at, 0);
                        DeleteObject(SelectObject(dc, previous));
                    } else {
                        DRAWITEMSTRUCT request{};
                        request.CtlType = ODT_BUTTON;
                        request.hwndItem = item.m_hWnd;
                        request.hDC = dc;
                        request.rcItem = all;
                        item.DrawItem(&request);
                    }
                    std::vector<COLORREF>& into = reference ? expected : drawn;
                    // Right of the widest check picture only, where nothing but the caption is.
                    for (int y = 0; y < height; ++y)
                        for (int x = 20; x < width; ++x)
                            into.push_back(GetPixel(dc, x, y));
                    SelectObject(dc, old);
                    DeleteObject(bitmap);
                    DeleteDC(dc);
                }
            });
            EXPECT_TRUE(drawn == expected);
            EXPECT_NE(std::count(expected.begin(), expected.end(), RGB(255, 255, 255)), long(expected.size()))
                << "the caption has ink there";
        }
}

TEST_F(Screen, SoundsPlayOnlyWhenSoundIsExactlyOne) {
    HWND b = Control(IDC_BUTTON_B);
    RECT client;
    GetClientRect(b, &client);
    const LPARAM inside = MAKELPARAM(client.right / 2, client.bottom / 2);
    // The silent cases first: a sound started by an earlier case may still be reading its file.
    for (const char* sound : {"0", "2", "", "1", "01"}) {
        SCOPED_TRACE(testing::Message() << "SOUND=" << sound);
        const bool plays = sound == std::string("1") || sound == std::string("01");
        PlayWatch over(testdisc::OverSound()), click(testdisc::ClickSound());
        m_thread.Run([&] {
            ApStore.Value("SYSTEM", "SOUND") = sound;
            SendMessageA(b, WM_MOUSELEAVE, 0, 0);
            SendMessageA(b, WM_MOUSEMOVE, 0, inside);
            SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, inside);
            SendMessageA(b, WM_LBUTTONUP, 0, inside);
        });
        if (plays) {
            EXPECT_TRUE(over.WaitPlayed());
            EXPECT_TRUE(click.WaitPlayed());
        } else {
            Sleep(300);
            EXPECT_FALSE(over.Played());
            EXPECT_FALSE(click.Played());
        }
    }
}

TEST_F(Screen, ACheckItemStaysInHoverWhenPressed) {
    HWND item = Control(IDC_ITEM);
    RECT client;
    GetClientRect(item, &client);
    const LPARAM inside = MAKELPARAM(client.right / 2, client.bottom / 2);
    struct {
        int kind;
        int afterPress;
    } cases[] = {{IButton::kCheckItem, IButton::kHover}, {IButton::kToggleItem, IButton::kPressed}};
    for (const auto& c : cases) {
        m_thread.Run([&] {
            S().m_item.m_kind = c.kind;
            SendMessageA(item, WM_MOUSELEAVE, 0, 0);
            SendMessageA(item, WM_MOUSEMOVE, 0, inside);
        });
        EXPECT_EQ(IButton::kHover, StateOf(S().m_item));
        m_thread.Run([&] { SendMessageA(item, WM_LBUTTONDOWN, MK_LBUTTON, inside); });
        EXPECT_EQ(c.afterPress, StateOf(S().m_item)) << "kind " << c.kind;
        m_thread.Run([&] { SendMessageA(item, WM_LBUTTONUP, 0, inside); });
        EXPECT_EQ(IButton::kNormal, StateOf(S().m_item));
    }
}

TEST_F(Screen, AReplacedHoverCursorHoldsUntilTheButtonIsLeft) {
    HWND a = Control(IDC_BUTTON_A);
    m_thread.Run([&] { S().m_a.m_hoverCursor = S().m_a.m_arrowCursor; });
    ASSERT_TRUE(MoveTo(Centre(a)));
    ASSERT_TRUE(waitUntil([&] { return StateOf(S().m_a) == IButton::kHover; }));
    EXPECT_EQ(S().m_a.m_arrowCursor, OnUi<HCURSOR>([] { return GetCursor(); }));
    ASSERT_TRUE(MoveTo(Background(m_window)));
    ASSERT_TRUE(waitUntil([&] { return StateOf(S().m_a) == IButton::kNormal; }));
    ASSERT_TRUE(MoveTo(Centre(a)));
    ASSERT_TRUE(waitUntil([&] { return StateOf(S().m_a) == IButton::kHover; }));
    ASSERT_NE(nullptr, S().m_a.m_handCursor);
    EXPECT_EQ(S().m_a.m_handCursor, OnUi<HCURSOR>([] { return GetCursor(); }));
}

TEST_F(Screen, EveryControlSharesOneHandCursor) {
    const HCURSOR shared = S().m_a.m_handCursor;
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(shared, S().m_item.m_handCursor);
    EXPECT_EQ(shared, S().m_link.m_handCursor);
    EXPECT_EQ(shared, OnUi<HCURSOR>([] { return IButton().m_handCursor; }))
        << "also for a control made later";
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(shared, &info)) << "still a cursor after that control went";
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

// Pixels of the window as its surface holds them.
std::vector<uint32_t> WindowPixels(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(static_cast<size_t>(r.right) * r.bottom);
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, r.right, r.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    GetDIBits(memory, bitmap, 0, r.bottom, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return pixels;
}

// Showing paints the whole screen before the thread looks at its queue again, controls included, in
// the screen's own paint: the first frame is the complete screen, the same as every later one.
TEST_F(Screen, IsCompleteWhenShowingReturns) {
    m_thread.Run([&] { ShowWindow(m_window, SW_HIDE); });
    bool left = true;
    std::vector<uint32_t> first, repainted;
    m_thread.Run([&] {
        ShowWindow(m_window, SW_SHOW);
        left = GetUpdateRect(m_window, nullptr, FALSE) != FALSE;
        for (HWND c = GetWindow(m_window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            left = left || (IsWindowVisible(c) && GetUpdateRect(c, nullptr, FALSE));
        first = WindowPixels(m_window);
        RedrawWindow(m_window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        repainted = WindowPixels(m_window);
    });
    EXPECT_FALSE(left) << "something was left to paint after showing";
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == repainted) << "the composed first frame differs from the screen's own paints";
}

TEST(StyleFonts, EqualLooksShareOneFontMadeOnce) {
    LOGFONTA look{};
    look.lfHeight = -11;
    lstrcpyA(look.lfFaceName, "MS Sans Serif");
    LOGFONTA same = look;
    same.lfFaceName[20] = 'x'; // past the terminator
    LOGFONTA bold = look;
    bold.lfWeight = FW_BOLD;
    const HFONT font = StyleFont(look);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(font, StyleFont(same));
    EXPECT_NE(font, StyleFont(bold));
    LOGFONTA made{};
    ASSERT_EQ(static_cast<int>(sizeof made), GetObjectA(font, sizeof made, &made));
    EXPECT_EQ(-11, made.lfHeight);
    EXPECT_EQ(FW_BOLD, [&] {
        LOGFONTA b{};
        GetObjectA(StyleFont(bold), sizeof b, &b);
        return static_cast<int>(b.lfWeight);
    }());
}

// A text that fits its label at 100 % fits it at every scale: the letters of a scaled look run
// no wider than the 100 % letters times the scale, nor much narrower, and keep the scaled height.
// IPAGothic (the session's "MS UI Gothic") has monospaced letters whose whole-pixel advances grow
// faster than the scale at 120 DPI.
TEST(ScaledLook, LettersGrowWithTheScaleAndNoMore) {
    const auto lettersWidth = [](const LOGFONTA& look) {
        HDC screen = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(screen, StyleFont(look));
        SIZE extent{};
        GetTextExtentPoint32A(screen, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        return static_cast<int>(extent.cx);
    };
    // The session's "Microsoft Sans Serif" is a bitmap face of fixed sizes: only the upper bound.
    const struct {
        const char* face;
        int height, charSet;
        bool scalable;
    } looks[] = {{"MS UI Gothic", -12, SHIFTJIS_CHARSET, true},
                 {"Microsoft Sans Serif", -11, ANSI_CHARSET, false},
                 {"Tahoma", -11, ANSI_CHARSET, true},
                 {"Tahoma", -13, ANSI_CHARSET, true}};
    for (const auto& l : looks)
        for (int dpi : {120, 144, 192}) {
            LOGFONTA look{};
            look.lfHeight = l.height;
            look.lfCharSet = static_cast<BYTE>(l.charSet);
            lstrcpyA(look.lfFaceName, l.face);
            const LOGFONTA scaled = ScaledLook(look, dpi);
            const int expected = ScaleLength(lettersWidth(look), dpi);
            const int found = lettersWidth(scaled);
            EXPECT_LE(found, expected) << l.face << " " << l.height << " at " << dpi << " DPI";
            if (l.scalable) {
                EXPECT_GE(found, expected * 9 / 10) << l.face << " " << l.height << " at " << dpi << " DPI";
            }
            EXPECT_EQ(ScaleLength(l.height, dpi), scaled.lfHeight) << l.face << " at " << dpi << " DPI";
        }
}

// The link: its (underlined) hover style and hand cursor while the pointer is on it, exactly the
// normal look again after it left; each look replaces the other because the screen repaints
// under the link at once.
TEST_F(Screen, LinkShowsItsHoverStyleAndLeavesNoTrace) {
    HWND link = Control(IDC_LINK);
    const RECT r = windowScreenRect(link);
    auto countColour = [&](COLORREF colour) {
        const RgbImage shown = captureScreenRect(r);
        int n = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const Rgb p = shown.at(x, y);
                n += RGB(p.r, p.g, p.b) == colour;
            }
        return n;
    };
    const COLORREF hoverColour = RGB(0, 160, 0), normalColour = RGB(0, 0, 128);
    const RgbImage before = captureScreenRect(r);
    const int normalInk = countColour(normalColour);
    EXPECT_GT(normalInk, 0);
    EXPECT_EQ(0, countColour(hoverColour));
    ASSERT_TRUE(MoveTo({r.left + 3, (r.top + r.bottom) / 2}));
    ASSERT_TRUE(MoveTo({r.left + 5, (r.top + r.bottom) / 2}));
    EXPECT_TRUE(waitUntil([&] { return countColour(hoverColour) > 0 && countColour(normalColour) == 0; }))
        << "the hover colour over the repainted background, nothing of the normal look left";
    EXPECT_EQ(S().m_link.m_handCursor, OnUi<HCURSOR>([] { return GetCursor(); }));
    Screenshot("link");
    ASSERT_TRUE(MoveTo(Background(m_window)));
    // Wine tells of the leaving by a timer of the hover time (400 ms).
    EXPECT_TRUE(waitUntil([&] { return captureScreenRect(r).pixels == before.pixels; }, 2000))
        << "the normal look again, without a trace of the underlined hover look";
}

TEST_F(Screen, EnterEscapeAndTheColourAndIconRequests) {
    for (WPARAM id : {IDOK, IDCANCEL}) {
        SendMessageA(m_window, WM_COMMAND, id, 0);
        EXPECT_TRUE(IsWindow(m_window) && IsWindowVisible(m_window)) << id;
    }
    HDC dc = GetDC(m_window);
    HBRUSH own =
        reinterpret_cast<HBRUSH>(SendMessageA(m_window, WM_CTLCOLORDLG, (WPARAM)dc, (LPARAM)m_window));
    LOGBRUSH brush{};
    ASSERT_EQ(int(sizeof brush), GetObjectA(own, sizeof brush, &brush));
    EXPECT_EQ(RGB(255, 255, 255), brush.lbColor);
    EXPECT_EQ(own,
              reinterpret_cast<HBRUSH>(SendMessageA(m_window, WM_CTLCOLORDLG, (WPARAM)dc, (LPARAM)m_window)))
        << "one brush for the screen";
    HWND label = Control(IDC_DESCRIPTION);
    EXPECT_NE(own,
              reinterpret_cast<HBRUSH>(SendMessageA(m_window, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)label)));
    ReleaseDC(m_window, dc);
    EXPECT_EQ(reinterpret_cast<LRESULT>(AppIcon), SendMessageA(m_window, WM_QUERYDRAGICON, 0, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(AppIcon), SendMessageA(m_window, WM_GETICON, ICON_BIG, 0));
}

// Stands in for the main menu: a window on the screen's thread that counts the commands it gets.
std::vector<WPARAM> g_menuCommands;
LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        g_menuCommands.push_back(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Screen, BackShowsTheMainMenuAndExitIsForwardedToIt) {
    m_thread.Run([] {
        WNDCLASSA menuClass{};
        menuClass.lpfnWndProc = &MenuProc;
        menuClass.lpszClassName = "ControlsTestMenu";
        RegisterClassA(&menuClass);
        MainMenuWindow = CreateWindowExA(0, "ControlsTestMenu", "menu", WS_POPUP, 0, 0, 50, 50, nullptr,
                                         nullptr, nullptr, nullptr);
        g_menuCommands.clear();
    });
    ASSERT_TRUE(pressButton(Control(IDC_BACK)));
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(MainMenuWindow) && !IsWindowVisible(m_window); }));
    m_thread.Run([&] { ShowWindow(m_window, SW_SHOW); });
    ASSERT_TRUE(pressButton(Control(IDC_EXIT)));
    EXPECT_TRUE(waitUntil([&] { return OnUi<size_t>([] { return g_menuCommands.size(); }) == 1; }));
    PostMessageA(m_window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return OnUi<size_t>([] { return g_menuCommands.size(); }) == 2; }));
    EXPECT_EQ((std::vector<WPARAM>{1005, 1005}), OnUi<std::vector<WPARAM>>([] { return g_menuCommands; }));
    EXPECT_TRUE(IsWindow(m_window)) << "closing is the main menu's decision";
    m_thread.Run([] {
        DestroyWindow(MainMenuWindow);
        MainMenuWindow = nullptr;
    });
}

DWORD WINAPI StartScreen(void* thread) {
    return static_cast<ScreenThread*>(thread)->Start();
}

// Without BackGround.bmp in either folder the screen says so, then shows white under its controls.
TEST(ScreenWithoutBackground, SaysSoAndPaintsWhite) {
    TempFolder folder;
    testdisc::Options options;
    options.background = false;
    testdisc::Install(folder, options);
    ScreenThread thread;
    HANDLE starting = CreateThread(nullptr, 0, &StartScreen, &thread, 0, nullptr);
    WindowQuery query;
    query.title = "Error";
    query.processId = GetCurrentProcessId();
    HWND box = waitForMessageBox(query);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Background.bmp not found", messageBoxText(box));
    EXPECT_EQ(MessageBoxIcon::Error, messageBoxIcon(box));
    ASSERT_TRUE(pressMessageBoxButton(box, IDOK));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(starting, 10000));
    CloseHandle(starting);
    ASSERT_NE(nullptr, thread.Window());
    EXPECT_TRUE(ShowsColour(Background(thread.Window()), RGB(255, 255, 255)));
    EXPECT_TRUE(ShowsColour(Centre(GetDlgItem(thread.Window(), IDC_BUTTON_A)), Ref(testdisc::kButtonA[0])));
}

// Each kind loads its own table of check pictures, every one with the default-language fallback.
TEST(ButtonPictures, CheckPicturesFollowTheKind) {
    TempFolder folder;
    testdisc::Install(folder);
    const int custom[4] = {testdisc::kCheckWidths[0], testdisc::kCheckWidths[1], testdisc::kCheckWidths[2],
                           testdisc::kCheckWidths[3]};
    const int standard[4] = {testdisc::kStandardCheckWidth, testdisc::kCheckWidths[1],
                             testdisc::kCheckWidths[3], testdisc::kCheckWidths[3]};
    for (int kind : {IButton::kCheckItem, IButton::kToggleItem}) {
        IButton button;
        button.m_kind = kind;
        button.m_folder = LanguageFolder();
        EXPECT_TRUE(button.LoadBitmaps());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(kind == IButton::kToggleItem ? custom[i] : standard[i],
                      button.m_checkBitmaps[i].m_width)
                << "kind " << kind << ", check picture " << i;
    }
    // A picture button loads none, until it is drawn as a list item (the standard table).
    IButton button;
    button.m_folder = LanguageFolder();
    EXPECT_TRUE(button.LoadBitmaps());
    for (const HDib& check : button.m_checkBitmaps)
        EXPECT_FALSE(check.m_valid);
    button.m_kind = IButton::kCheckItem;
    HDC dc = CreateCompatibleDC(nullptr);
    DRAWITEMSTRUCT item{};
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 40, 20};
    button.DrawItem(&item);
    DeleteDC(dc);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(standard[i], button.m_checkBitmaps[i].m_width) << "check picture " << i;
}

TEST_F(Screen, LeavingTakesTheNormalUnderlineOffUnlessAPlainButtonsPressIsHeld) {
    HWND a = Control(IDC_BUTTON_A);
    auto leaveUnderlined = [&] {
        return OnUi<bool>([&] {
            S().m_a.m_styles[0].font.lfUnderline = TRUE;
            SendMessageA(a, WM_MOUSELEAVE, 0, 0);
            return S().m_a.m_styles[0].font.lfUnderline != FALSE;
        });
    };
    EXPECT_FALSE(leaveUnderlined());
    ASSERT_TRUE(MoveTo(Centre(Control(IDC_LINK))));
    ASSERT_TRUE(Press()); // held, but not on a control that captures or drags
    EXPECT_TRUE(leaveUnderlined());
    EXPECT_EQ(IButton::kNormal, StateOf(S().m_a));
    ASSERT_TRUE(Release());
}

// A link entered with the left button held keeps its normal look but shows the hand; the next
// movement with the button released gives it the hover look.
TEST_F(Screen, LinkEnteredWhileHeldWaitsForTheRelease) {
    HWND link = Control(IDC_LINK), label = Control(IDC_DESCRIPTION);
    const RECT r = windowScreenRect(link);
    ASSERT_TRUE(MoveTo(Centre(label))); // a text label takes the press without capturing or dragging
    ASSERT_TRUE(Press());
    ASSERT_TRUE(MoveTo({r.left + 3, (r.top + r.bottom) / 2}));
    ASSERT_TRUE(MoveTo({r.left + 5, (r.top + r.bottom) / 2}));
    Sleep(100);
    EXPECT_EQ(IStatic::kNormal, OnUi<int>([&] { return S().m_link.m_state; }));
    EXPECT_EQ(S().m_link.m_handCursor, OnUi<HCURSOR>([] { return GetCursor(); }));
    EXPECT_TRUE(OnUi<std::vector<int>>([&] { return S().m_linkPresses; }).empty()) << "no press on the link";
    ASSERT_TRUE(Release());
    ASSERT_TRUE(MoveTo({r.left + 7, (r.top + r.bottom) / 2}));
    EXPECT_TRUE(waitUntil([&] { return OnUi<int>([&] { return S().m_link.m_state; }) == IStatic::kHover; }));
}

} // namespace

// Tips wait for the message posted to their dialog, so that a screen's first frame is shown
// before the tooltip control is made; the tips of a dialog destroyed before its message came are
// dropped without losing those of another.
TEST(ToolTips, AreAddedWhenTheDialogsMessageComes) {
    ToolTipWindow = nullptr; // as at a program start: this thread makes its own
    auto dialogWithButton = [] {
        HWND dialog =
            CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 20, 20, dialog, reinterpret_cast<HMENU>(7), nullptr,
                        nullptr);
        return dialog;
    };
    auto tipOf = [](HWND dialog) {
        char text[80] = "";
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, 7));
        tool.lpszText = text;
        if (ToolTipWindow)
            SendMessageA(ToolTipWindow, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        return std::string(text);
    };
    HWND gone = dialogWithButton(), kept = dialogWithButton();
    LOGFONTA font{};
    AddToolTip(gone, 7, "Gone", font);
    AddToolTip(kept, 7, "Kept", font);
    EXPECT_EQ(nullptr, ToolTipWindow) << "made before the dialog's message";
    DestroyWindow(gone);

    MSG msg;
    int told = 0;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == kAddToolTipsMessage && msg.hwnd == kept) {
            ++told;
            AddPendingToolTips();
        }
    EXPECT_EQ(1, told);
    ASSERT_NE(nullptr, ToolTipWindow);
    EXPECT_EQ("Kept", tipOf(kept));
    EXPECT_EQ(1, SendMessageA(ToolTipWindow, TTM_GETTOOLCOUNT, 0, 0));

    DestroyWindow(kept);
    DestroyWindow(ToolTipWindow);
    ToolTipWindow = nullptr;
}

namespace {

// Each child's place in the screen's client area, in creation order.
std::vector<RECT> ControlPlaces(HWND screen) {
    std::vector<RECT> places;
    for (HWND child = GetWindow(screen, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place;
        GetWindowRect(child, &place);
        MapWindowPoints(HWND_DESKTOP, screen, reinterpret_cast<POINT*>(&place), 2);
        places.push_back(place);
    }
    return places;
}

SIZE WindowSize(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

// The screen moved to a monitor of 144 DPI: it takes the system's suggested place, grows to its
// 100 % size times 1.5, every control to its 100 % place times 1.5, and its controls draw at that
// scale (pictures resampled, not cut). Back at 96 DPI everything is where the dialog manager put it.
TEST(DisplayScaleChange, RelaysTheScreenOutAtTheNewDpiInTheSuggestedPlace) {
    TempFolder folder;
    testdisc::Install(folder);
    ScreenThread thread;
    ASSERT_TRUE(thread.Start());
    HWND screen = thread.Window();
    const SIZE size96 = WindowSize(screen);
    const std::vector<RECT> places96 = ControlPlaces(screen);
    ASSERT_EQ(7u, places96.size());
    HWND buttonA = GetDlgItem(screen, IDC_BUTTON_A);
    ASSERT_EQ(96, LayoutDpiOf(buttonA));

    RECT suggested{40, 30, 40 + size96.cx * 3 / 2, 30 + size96.cy * 3 / 2};
    SendMessageA(screen, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT window;
    GetWindowRect(screen, &window);
    EXPECT_EQ(40, window.left);
    EXPECT_EQ(30, window.top);
    EXPECT_EQ(MulDiv(size96.cx, 3, 2), window.right - window.left);
    EXPECT_EQ(MulDiv(size96.cy, 3, 2), window.bottom - window.top);
    EXPECT_EQ(144, LayoutDpiOf(buttonA));
    const std::vector<RECT> places144 = ControlPlaces(screen);
    ASSERT_EQ(places96.size(), places144.size());
    for (size_t i = 0; i < places96.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(places96[i].left * 1.5, places144[i].left, 1);
        EXPECT_NEAR(places96[i].top * 1.5, places144[i].top, 1);
        EXPECT_NEAR(places96[i].right * 1.5, places144[i].right, 1);
        EXPECT_NEAR(places96[i].bottom * 1.5, places144[i].bottom, 1);
    }
    // Button A's normal picture covers the whole grown button, its far corner included.
    UpdateWindow(screen);
    RECT a;
    GetWindowRect(buttonA, &a);
    EXPECT_TRUE(ShowsColour(POINT{a.left + 3, a.top + 3}, Ref(testdisc::kButtonA[0])));
    EXPECT_TRUE(ShowsColour(POINT{a.right - 4, a.bottom - 4}, Ref(testdisc::kButtonA[0])));

    SendMessageA(screen, 0x02E0, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&window));
    EXPECT_EQ(size96.cx, WindowSize(screen).cx);
    EXPECT_EQ(size96.cy, WindowSize(screen).cy);
    const std::vector<RECT> back = ControlPlaces(screen);
    for (size_t i = 0; i < places96.size(); ++i)
        EXPECT_TRUE(EqualRect(&places96[i], &back[i])) << i;
}

// Before a move to a monitor of another scale, Windows 10 asks the window its size there
// (WM_GETDPISCALEDSIZE, whatever size it would guess): the answer is the size the move then gives,
// the 100 % size times the scale, not the pending size scaled linearly.
TEST(DisplayScaleChange, TellsTheSystemItsExactSizeAtTheNewDpi) {
    TempFolder folder;
    testdisc::Install(folder);
    ScreenThread thread;
    ASSERT_TRUE(thread.Start());
    HWND screen = thread.Window();
    const SIZE size96 = WindowSize(screen);
    for (int dpi : {120, 144, 192, 96}) {
        SCOPED_TRACE(dpi);
        SIZE asked{size96.cx * dpi / 96 + 7, size96.cy * dpi / 96 - 5}; // a guess that is off
        ASSERT_EQ(TRUE, SendMessageA(screen, 0x02E4 /* WM_GETDPISCALEDSIZE */, static_cast<WPARAM>(dpi),
                                     reinterpret_cast<LPARAM>(&asked)));
        EXPECT_EQ(MulDiv(size96.cx, dpi, 96), asked.cx);
        EXPECT_EQ(MulDiv(size96.cy, dpi, 96), asked.cy);
        RECT suggested{20, 10, 20 + asked.cx, 10 + asked.cy};
        SendMessageA(screen, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(asked.cx, WindowSize(screen).cx);
        EXPECT_EQ(asked.cy, WindowSize(screen).cy);
    }
}

// The tips follow the screen to another scale: a tip font of the screen's own (a Japanese one, or
// any other character set) is made again from its 100 % look, and the tooltip control's own font
// (a Western screen's) is its system font scaled; back at the system's scale each is as it was.
TEST(DisplayScaleChange, TheTipsFontIsMadeAgainAtTheNewScale) {
    const struct {
        const char* name;
        BYTE charset;
    } cases[] = {{"Japanese", SHIFTJIS_CHARSET}, {"Western", ANSI_CHARSET}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        testdisc::Install(folder);
        DialogFont.lfCharSet = c.charset;
        ScreenThread thread;
        ASSERT_TRUE(thread.Start());
        HWND screen = thread.Window();
        ASSERT_TRUE(waitUntil(
            [] { return ToolTipWindow && SendMessageA(ToolTipWindow, TTM_GETTOOLCOUNT, 0, 0) > 0; }));
        auto tipFontHeight = [] {
            LOGFONTA font{};
            GetObjectA(reinterpret_cast<HFONT>(SendMessageA(ToolTipWindow, WM_GETFONT, 0, 0)), sizeof font,
                       &font);
            return font.lfHeight;
        };
        const LONG height96 = tipFontHeight();
        ASSERT_NE(0, height96);
        if (c.charset != ANSI_CHARSET) {
            EXPECT_EQ(DialogFont.lfHeight, height96);
        }
        for (int dpi : {144, 192, 120, 96}) {
            SCOPED_TRACE(dpi);
            RECT suggested{0, 0, 100, 100};
            SendMessageA(screen, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
                         reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(c.charset != ANSI_CHARSET ? ScaleLength(DialogFont.lfHeight, dpi)
                                                : MulDiv(height96, dpi, 96),
                      tipFontHeight());
        }
    }
}
