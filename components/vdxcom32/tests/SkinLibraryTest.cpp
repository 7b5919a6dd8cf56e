// vdxcom32.dll through its three exports: the panel from Td32Res.dll's template, skinned buttons
// from descriptors, real pointer input, painting checked by pixel samples and a screenshot.
#include "components/vdxcom32/SkinColors.h"
#include "td32/OutsideLibraries.h"
#include "testsupport/Pointer.h"
#include "testsupport/Screenshot.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int ButtonCount = 3;
const UINT FirstButtonId = 40008;
const int ButtonTop = 16;
int ButtonLeft(int i) {
    return 16 + i * 52;
}

// What the panel's class procedure saw.
struct PanelLog {
    int creations = 0;
    int destroys = 0;
    int finalDestroys = 0;
    int initialisations = 0;
    bool endAtCreation = false;
    std::vector<UINT> commands;
    std::vector<POINT> rightClicks; // panel client coordinates
};
PanelLog panelLog;
SkinDispatcherProc dispatcher = nullptr;

LONG Dispatch(uint32_t command, HWND window = nullptr, uint32_t controlId = 0, uint32_t value = 0,
              void* pointer = nullptr, HDC dc = nullptr) {
    DispatcherBlock block = {command, pointer, window, dc, controlId, value, nullptr};
    return dispatcher(&block);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        ++panelLog.creations;
        if (panelLog.endAtCreation) {
            DestroyWindow(window);
            return 0;
        }
        break;
    case WM_INITDIALOG:
        ++panelLog.initialisations;
        return FALSE;
    case WM_RBUTTONDOWN:
        panelLog.rightClicks.push_back(
            {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_COMMAND:
        panelLog.commands.push_back(LOWORD(wParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Dispatch(SkinPaintPanel, window, 0, 0, &paint.rcPaint, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        ++panelLog.destroys;
        break;
    case WM_NCDESTROY:
        ++panelLog.finalDestroys;
        break;
    }
    return DefDlgProcA(window, message, wParam, lParam);
}

void Pump(DWORD milliseconds) {
    DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

COLORREF ScreenPixel(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return color;
}

std::string Hex(COLORREF color) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

class SkinLibraryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        resources = LoadLibraryA(TD32RES_PATH);
        skin = LoadLibraryA(VDXCOM32_PATH);
        if (skin != nullptr) {
            dispatcher = LookUpExport<SkinDispatcherProc>(skin, SKIN_DISPATCHER_EXPORT);
            createDialog = LookUpExport<SkinCreateDialogProc>(skin, SKIN_CREATE_DIALOG_EXPORT);
            destroyDialog = LookUpExport<SkinDestroyDialogProc>(skin, SKIN_DESTROY_DIALOG_EXPORT);
        }
        WNDCLASSA tdClass = {};
        tdClass.lpfnWndProc = PanelProc;
        tdClass.cbWndExtra = DLGWINDOWEXTRA;
        tdClass.hInstance = GetModuleHandleA(nullptr);
        tdClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        tdClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        tdClass.lpszClassName = "TdClass";
        RegisterClassA(&tdClass);
    }
    static void TearDownTestSuite() {
        FreeLibrary(skin);
        FreeLibrary(resources);
    }
    void SetUp() override {
        ASSERT_NE(resources, nullptr) << TD32RES_PATH;
        ASSERT_TRUE(dispatcher && createDialog && destroyDialog) << VDXCOM32_PATH;
        ASSERT_EQ(Dispatch(SkinOpen, nullptr, 0, 1), 0);
        panelLog = PanelLog();
    }
    void TearDown() override { Dispatch(SkinClose, nullptr, 0, 1); }

    static HWND CreatePanel() {
        return createDialog(GetModuleHandleA(nullptr), resources, IDD_PANEL, nullptr, nullptr, 0, 0);
    }

    static HMODULE resources;
    static HMODULE skin;
    static SkinCreateDialogProc createDialog;
    static SkinDestroyDialogProc destroyDialog;
};
HMODULE SkinLibraryTest::resources = nullptr;
HMODULE SkinLibraryTest::skin = nullptr;
SkinCreateDialogProc SkinLibraryTest::createDialog = nullptr;
SkinDestroyDialogProc SkinLibraryTest::destroyDialog = nullptr;

TEST_F(SkinLibraryTest, OpeningReportsTheScannerMessageAndChecksTheValue) {
    DispatcherBlock block = {SkinOpen, nullptr, nullptr, nullptr, 0, 1, nullptr};
    ASSERT_EQ(dispatcher(&block), 0);
    ASSERT_NE(block.result, nullptr);
    const auto* info = static_cast<const unsigned char*>(block.result);
    UINT scannerMessage = *reinterpret_cast<const uint32_t*>(info + 16);
    EXPECT_EQ(scannerMessage, RegisterWindowMessageA(SKIN_SCANNER_MESSAGE_NAME));
    EXPECT_GE(scannerMessage, 0xC000u);
    EXPECT_EQ(Dispatch(SkinClose, nullptr, 0, 1), 0);

    block = {SkinOpen, nullptr, nullptr, nullptr, 0, 2, nullptr};
    EXPECT_NE(dispatcher(&block), 0) << "an interface value it does not know";
}

TEST_F(SkinLibraryTest, PanelIsMadeFromTheTemplateWithItsWindowClass) {
    HWND panel = CreatePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panelLog.creations, 1) << "the class procedure receives the creation";
    char className[32] = "";
    GetClassNameA(panel, className, sizeof className);
    EXPECT_STREQ(className, "TdClass");
    EXPECT_NE(GetDlgItem(panel, IDC_PANEL_FRAME), nullptr);

    ASSERT_TRUE(destroyDialog(panel, 0));
    EXPECT_FALSE(IsWindow(panel));
    EXPECT_EQ(panelLog.destroys, 1);
    EXPECT_EQ(panelLog.finalDestroys, 1);
}

// The library does what its callers may rely on and no more: a dialog without a dialog procedure
// gets no initialisation, and a panel that ends itself at its creation is not handed back.
TEST_F(SkinLibraryTest, ClassDialogGetsNoInitialisationAndMayEndAtItsCreation) {
    HWND panel = CreatePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panelLog.initialisations, 0);
    destroyDialog(panel, 0);

    panelLog = PanelLog();
    panelLog.endAtCreation = true;
    EXPECT_EQ(CreatePanel(), nullptr) << "a panel that ended itself is not handed back";
    EXPECT_EQ(panelLog.destroys, 1);
}

// The upgrade dialog runs modally through the caller's dialog procedure until it ends itself.
std::vector<UINT> upgradeMessages;
INT_PTR CALLBACK UpgradeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        upgradeMessages.push_back(message);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        upgradeMessages.push_back(message);
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

TEST_F(SkinLibraryTest, UpgradeDialogRunsModallyWithTheCallersProcedure) {
    HWND panel = CreatePanel();
    ASSERT_NE(panel, nullptr);
    upgradeMessages.clear();
    createDialog(GetModuleHandleA(nullptr), resources, IDD_UPGRADE, panel, UpgradeProc, 0, 1);
    EXPECT_EQ(upgradeMessages, (std::vector<UINT>{WM_INITDIALOG, WM_COMMAND}));
    destroyDialog(panel, 0);
}

class SkinButtonTest : public SkinLibraryTest {
  protected:
    void SetUp() override {
        SkinLibraryTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        panel = CreatePanel();
        ASSERT_NE(panel, nullptr);
        RECT outer = {0, 0, 184, 80};
        AdjustWindowRectEx(&outer, GetWindowLongA(panel, GWL_STYLE), FALSE,
                           GetWindowLongA(panel, GWL_EXSTYLE));
        SetWindowPos(panel, HWND_TOPMOST, 100, 100, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOACTIVATE);
        DestroyWindow(GetDlgItem(panel, IDC_PANEL_PLACEHOLDER_UPGRADE));
        DestroyWindow(GetDlgItem(panel, IDC_PANEL_PLACEHOLDER_REMINDER));
        MoveWindow(GetDlgItem(panel, IDC_PANEL_FRAME), 8, 8, 168, 64, TRUE);
        HICON icon =
            static_cast<HICON>(LoadImageA(resources, MAKEINTRESOURCEA(IDI_TD32), IMAGE_ICON, 32, 32, 0));
        for (int i = 0; i < ButtonCount; ++i) {
            UINT id = FirstButtonId + i;
            buttons[i] =
                CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, ButtonLeft(i), ButtonTop, 48, 48,
                                panel, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
            ButtonDescriptor& d = descriptors[i];
            d = ButtonDescriptor{};
            d.window = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(panel));
            d.descriptorKind = 18;
            d.tooltip = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(tooltips[i]));
            d.commandId = id;
            d.iconKind = 4;
            d.icon = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(icon));
            d.normalLook = d.hoverLook = d.pressedLook = 1;
            d.notifyId = id;
            d.style = 0x4000;
            d.enabledLookFlags = 1;
            d.focusLookFlags = 2;
            d.grayState = i == 2 ? ButtonGrayed : 0;
            d.layoutKind = 6;
        }
        EnableWindow(buttons[2], FALSE);
        ASSERT_EQ(Dispatch(SkinCreateButtons, nullptr, 0, ButtonCount, descriptors), 0);
        ShowWindow(panel, SW_SHOWNOACTIVATE);
        UpdateWindow(panel);
        Pump(300);
    }
    void TearDown() override {
        if (panel != nullptr) {
            destroyDialog(panel, 1);
        }
        SkinLibraryTest::TearDown();
    }

    // The face and the rim of button i as they are on the screen.
    ButtonColors Seen(int i) {
        return {ScreenPixel(panel, ButtonLeft(i) + 5, ButtonTop + 5),
                ScreenPixel(panel, ButtonLeft(i) + 1, ButtonTop + 24)};
    }
    void ExpectLook(int i, const ButtonColors& expected, const char* what) {
        ButtonColors seen = Seen(i);
        EXPECT_EQ(Hex(seen.face), Hex(expected.face)) << "face of button " << i << " " << what;
        EXPECT_EQ(Hex(seen.rim), Hex(expected.rim)) << "rim of button " << i << " " << what;
    }
    void MovePointer(int x, int y) {
        POINT point = {x, y};
        ClientToScreen(panel, &point);
        ASSERT_TRUE(testsupport::pointerMoveTo(point));
        Pump(300);
    }
    void MovePointerTo(int i) { MovePointer(ButtonLeft(i) + 24, ButtonTop + 24); }
    // Onto the panel's background: Wine notices leaving a window promptly only when the pointer
    // arrives in another of its windows.
    void MovePointerAway() { MovePointer(4, 40); }
    void ClickPointer() {
        ASSERT_TRUE(testsupport::pointerDown());
        Pump(100);
        ASSERT_TRUE(testsupport::pointerUp());
        Pump(300);
    }

    HWND panel = nullptr;
    HWND buttons[ButtonCount] = {};
    char tooltips[ButtonCount][80] = {"Scan to file", "Copy", "OCR"};
    ButtonDescriptor descriptors[ButtonCount];
};

TEST_F(SkinButtonTest, ButtonsPaintTheirLooksAndThePanelItsBackground) {
    ExpectLook(0, NormalButton, "at rest");
    ExpectLook(2, GrayedButton, "grayed");
    COLORREF background = ScreenPixel(panel, 4, 40);
    EXPECT_GT(GetBValue(background), GetRValue(background) + 40)
        << Hex(background) << " is no skin background";
    EXPECT_NE(Hex(ScreenPixel(panel, 4, 2)), Hex(ScreenPixel(panel, 4, 78)))
        << "the background is a gradient";

    struct Case {
        UINT look;
        const ButtonColors* expected;
        const char* what;
    };
    const Case cases[] = {
        {SkinLookPressed, &PressedButton, "pressed by the keyboard"},
        {SkinLookNormal, &NormalButton, "released"},
        {SkinLookFocused, &FocusedButton, "focused"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Dispatch(SkinSetButtonLook, panel, FirstButtonId + 1, c.look), 0);
        Pump(100);
        ExpectLook(1, *c.expected, c.what);
    }
    EXPECT_NE(Dispatch(SkinSetButtonLook, panel, FirstButtonId + 7, SkinLookPressed), 0) << "no such button";

    // A picture of the panel to look at: plain, pressed, grayed.
    ASSERT_EQ(Dispatch(SkinSetButtonLook, panel, FirstButtonId + 1, SkinLookPressed), 0);
    Pump(100);
    EXPECT_TRUE(testsupport::saveWindowPng(panel, SCREENSHOT_DIR "/skin-panel.png"));
}

TEST_F(SkinButtonTest, TooltipsCarryTheDescriptorTexts) {
    HWND tooltip = nullptr;
    for (HWND w = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr); w != nullptr;
         w = FindWindowExA(nullptr, w, TOOLTIPS_CLASSA, nullptr)) {
        if (GetWindow(w, GW_OWNER) == panel) {
            tooltip = w;
        }
    }
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0), ButtonCount);
    for (int i = 0; i < ButtonCount; ++i) {
        char text[80] = "";
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = panel;
        tool.uId = reinterpret_cast<UINT_PTR>(buttons[i]);
        tool.lpszText = text;
        SendMessageA(tooltip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
        EXPECT_STREQ(text, tooltips[i]);
    }
}

TEST_F(SkinButtonTest, PointerHoversAndClicksReachThePanelAsCommands) {
    MovePointerTo(0);
    ExpectLook(0, HoverButton, "under the pointer");
    ClickPointer();
    EXPECT_EQ(panelLog.commands, std::vector<UINT>{FirstButtonId});
    MovePointerTo(1);
    ExpectLook(0, NormalButton, "after the pointer left");
    ExpectLook(1, HoverButton, "under the pointer");
    ClickPointer();
    MovePointerTo(2);
    ClickPointer();
    EXPECT_EQ(panelLog.commands, (std::vector<UINT>{FirstButtonId, FirstButtonId + 1}))
        << "a grayed button is not clicked";
    MovePointerAway();
}

// The panel's context menu needs the right button over its buttons too, in its own coordinates.
TEST_F(SkinButtonTest, RightButtonOnAButtonReachesThePanel) {
    SendMessageA(buttons[1], WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20));
    ASSERT_EQ(panelLog.rightClicks.size(), 1u);
    EXPECT_EQ(panelLog.rightClicks[0].x, ButtonLeft(1) + 10);
    EXPECT_EQ(panelLog.rightClicks[0].y, ButtonTop + 20);
}

TEST_F(SkinButtonTest, OpenMenusSuspendTheHoverLook) {
    ASSERT_EQ(Dispatch(SkinMenuState, nullptr, 0, 0), 0);
    MovePointerTo(1);
    ExpectLook(1, NormalButton, "under the pointer while a menu is open");
    ASSERT_EQ(Dispatch(SkinMenuState, nullptr, 0, 1), 0);
    MovePointerAway();
    MovePointerTo(1);
    ExpectLook(1, HoverButton, "under the pointer after the menus closed");
    MovePointerAway();
}

TEST_F(SkinButtonTest, RemovedButtonsNoLongerClick) {
    ASSERT_EQ(Dispatch(SkinRemoveButtons, panel, AllSkinButtons), 0);
    InvalidateRect(panel, nullptr, TRUE);
    Pump(200);
    EXPECT_NE(Hex(Seen(0).face), Hex(NormalButton.face)) << "the placeholder draws itself again";
    MovePointerTo(0);
    ClickPointer();
    EXPECT_TRUE(panelLog.commands.empty());
    MovePointerAway();
}

} // namespace
