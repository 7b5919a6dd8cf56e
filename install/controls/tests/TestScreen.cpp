/*
 * Runs a real dialog with the controls on a thread of its own and logs what happens to it for a
 * test to examine. ScreenThread::Start launches Main and waits for the dialog, Run carries a
 * function over to that thread in a sent message, and the destructor posts the quit that ends the
 * message loop. Meanwhile the screen collects paints, link presses, button callbacks and hover
 * commands in its own members, which belong to the dialog's thread and are best read through Run.
 */
#include "install/controls/tests/TestScreen.h"

#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/config/TextStyles.h"
#include "install/controls/ToolTips.h"
#include "install/controls/tests/TestDisc.h"
#include "install/controls/tests/TestScreenIds.h"

#include <vector>

HWND TestScreenWindow = nullptr;

namespace {
constexpr UINT kRunMessage = WM_APP + 7;
constexpr int kLinkArg = 24576;
// The click callbacks are not handed a screen, so they reach it through this pointer, which
// OnInitDialog sets before installing them.
TestScreen* g_screen = nullptr;

void LinkPressed(int arg) {
    g_screen->m_linkPresses.push_back(arg);
}
void ButtonAClicked() {
    g_screen->m_clicksA += "callback ";
}
} // namespace

BEGIN_MESSAGE_MAP(TestScreen, ScreenFrame)
ON_WM_PAINT()
ON_MESSAGE(kRunMessage, OnRun)
ON_BN_CLICKED(IDC_BUTTON_A, OnClickA)
ON_COMMAND_RANGE(kFirstHoverCommand, kFirstHoverCommand + 1, OnHover)
ON_BN_CLICKED(IDC_BACK, OnBack)
ON_BN_CLICKED(IDC_EXIT, OnExit)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TestScreen::TestScreen() : ScreenFrame(IDD_TEST_SCREEN, TestScreenWindow, &HoverRelay<&TestScreenWindow>) {}

void TestScreen::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_BUTTON_A, m_a);
    DDX_Control(dx, IDC_BUTTON_B, m_b);
    DDX_Control(dx, IDC_BACK, m_back);
    DDX_Control(dx, IDC_EXIT, m_exit);
    DDX_Control(dx, IDC_ITEM, m_item);
    DDX_Control(dx, IDC_LINK, m_link);
    DDX_Control(dx, IDC_DESCRIPTION, m_description);
}

BOOL TestScreen::OnInitDialog() {
    ScreenFrame::OnInitDialog();
    g_screen = this;
    m_link.m_mode = IStatic::kLink;
    m_link.m_clickArg = kLinkArg;
    m_link.m_onClick = &LinkPressed;
    m_a.m_onClick = &ButtonAClicked;
    m_link.m_text = ApplyTextStyle("$01,www.example.test", m_link);
    SetDescriptionLabel(m_description);
    DescribeButton(m_a, "TEST", "A TEXT");
    DescribeButton(m_b, "TEST", "B TEXT");

    for (auto [button, key] : {std::pair<IButton*, const char*>{&m_back, "BACK"}, {&m_exit, "EXIT"}}) {
        // Styling comes before the cut because a prefix such as "$01," has a comma of its own.
        // "Leave,Really leave?" becomes "Leave"; "Go back" has no comma, so substr keeps it whole.
        std::string tip = ApplyTextStyle(LanguageStore.Value("TEST", key), *button);
        tip = tip.substr(0, tip.find(','));
        AddToolTip(m_hWnd, button->GetDlgCtrlID(), tip, DialogFont);
        button->m_text.clear();
    }
    m_item.m_kind = IButton::kToggleItem;
    m_item.m_text = "Item caption";
    m_item.m_checkImage = 1;

    LoadBackground(false);
    LoadButtonPictures(m_a, "A_0.bmp", "A_1.bmp", "A_2.bmp");
    LoadButtonPictures(m_b, "B_0.bmp", "B_1.bmp", "B_2.bmp");
    LoadButtonPictures(m_back, "Small_0.bmp", "Small_1.bmp", "Small_2.bmp");
    LoadButtonPictures(m_exit, "Small_0.bmp", "Small_1.bmp", "Small_2.bmp");
    m_item.m_folder = LanguageFolder();
    m_item.LoadBitmaps();
    return TRUE;
}

void TestScreen::OnHover(UINT command) {
    IButton& button = command == kFirstHoverCommand ? m_a : m_b;
    RECT rect;
    ::GetClientRect(button.m_hWnd, &rect);
    HDC dc = ::GetDC(button.m_hWnd);
    // Sampled before OnHoverCommand runs, so the entry holds the colour at the button's centre
    // when the command arrived.
    const COLORREF pixel = GetPixel(dc, rect.right / 2, rect.bottom / 2);
    ::ReleaseDC(button.m_hWnd, dc);
    Hover hover{static_cast<int>(command), pixel, {}};
    QueryPerformanceCounter(&hover.when);
    m_hovers.push_back(hover);
    OnHoverCommand(command);
}

void TestScreen::OnPaint() {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // Read before the base class paints, because painting validates the window and empties this
    // region.
    if (GetUpdateRgn(m_hWnd, region, FALSE) != ERROR) {
        Paint paint{};
        GetRgnBox(region, &paint.box);
        paint.area = RegionArea(region);
        m_paints.push_back(paint);
    }
    DeleteObject(region);
    ScreenFrame::OnPaint();
}

LRESULT TestScreen::OnRun(WPARAM, LPARAM function) {
    (*reinterpret_cast<const std::function<void()>*>(function))();
    return 0;
}

// Adds up the region's rectangles, which do not overlap: 10x10 and 20x5 give 200, however large
// their bounding box. The first GetRegionData call only asks for the buffer size; an empty region
// gives 0.
long RegionArea(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<BYTE> buffer(size);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size == 0 || GetRegionData(region, size, data) == 0)
        return 0;
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    long area = 0;
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        area += (rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
    return area;
}

ScreenThread::ScreenThread() : m_ready(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

ScreenThread::~ScreenThread() {
    if (m_thread) {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
    }
    CloseHandle(m_ready);
}

bool ScreenThread::Start() {
    m_thread = CreateThread(nullptr, 0, &Main, this, 0, &m_threadId);
    // Main signals m_ready even when Create fails, leaving m_window null, so that failure returns
    // false without waiting out the five seconds.
    return m_thread && WaitForSingleObject(m_ready, 5000) == WAIT_OBJECT_0 && m_window;
}

// SendMessageA returns only after OnRun has finished, so the function's address stays valid and
// its results are ready for the caller.
void ScreenThread::Run(const std::function<void()>& function) const {
    SendMessageA(m_window, kRunMessage, 0, reinterpret_cast<LPARAM>(&function));
}

DWORD WINAPI ScreenThread::Main(void* param) {
    auto* self = static_cast<ScreenThread*>(param);
    TestScreen screen;
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, for the quit message
    if (screen.Create(IDD_TEST_SCREEN)) {
        SetWindowPos(screen.m_hWnd, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        UpdateWindow(screen.m_hWnd);
        self->m_screen = &screen;
        self->m_window = screen.m_hWnd;
    }
    SetEvent(self->m_ready);
    // Entered even without a dialog, so the thread stays until the destructor's WM_QUIT makes
    // GetMessageA return 0.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(screen.m_hWnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Only the thread that created a window can destroy it, so this is done here and not in the
    // destructor.
    if (screen.m_hWnd)
        screen.DestroyWindow();
    TestScreenWindow = nullptr;
    // The tooltip control lives as long as its thread; the next screen thread makes its own.
    DestroyWindow(ToolTipWindow);
    ToolTipWindow = nullptr;
    return 0;
}
