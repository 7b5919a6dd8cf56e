// The resource library through the numbers the button manager asks it for.
#include "components/td32res/Td32ResIds.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class Td32ResTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { library = LoadLibraryA(TD32RES_PATH); }
    static void TearDownTestSuite() { FreeLibrary(library); }
    void SetUp() override { ASSERT_NE(library, nullptr) << TD32RES_PATH; }

    static HMODULE library;
};
HMODULE Td32ResTest::library = nullptr;

int PositionOf(HMENU menu, UINT id) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (GetMenuItemID(menu, i) == id) {
            return i;
        }
    }
    return -1;
}

TEST_F(Td32ResTest, MenusHoldTheCommandsThePanelHandles) {
    HMENU panelMenu = LoadMenuA(library, MAKEINTRESOURCEA(IDM_PANEL));
    HMENU trayMenu = LoadMenuA(library, MAKEINTRESOURCEA(IDM_TRAY));
    ASSERT_TRUE(panelMenu && trayMenu);
    HMENU panel = GetSubMenu(panelMenu, 0);
    HMENU tray = GetSubMenu(trayMenu, 0);
    ASSERT_TRUE(panel && tray);

    int properties = PositionOf(panel, ID_PROPERTIES);
    ASSERT_GE(properties, 0);
    EXPECT_GT(PositionOf(panel, ID_ALWAYS_ON_TOP), properties);
    EXPECT_GE(PositionOf(panel, ID_BUTTON_DETECT), 0);
    EXPECT_GE(PositionOf(tray, ID_BUTTON_DETECT), 0);
    EXPECT_GE(PositionOf(tray, ID_OPEN), 0);
    for (UINT id : {ID_HELP, ID_EXIT}) {
        EXPECT_GE(PositionOf(panel, id), 0) << id;
        EXPECT_GE(PositionOf(tray, id), 0) << id;
    }
    DestroyMenu(panelMenu);
    DestroyMenu(trayMenu);
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST_F(Td32ResTest, PanelTemplateNamesItsClassAndHoldsItsControls) {
    WNDCLASSA tdClass = {};
    tdClass.lpfnWndProc = DefDlgProcA;
    tdClass.cbWndExtra = DLGWINDOWEXTRA;
    tdClass.hInstance = GetModuleHandleA(nullptr);
    tdClass.lpszClassName = "TdClass";
    ASSERT_TRUE(RegisterClassA(&tdClass));

    // The template comes from the library, the class from this program.
    HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(IDD_PANEL), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    auto dialogTemplate = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(library, found)));
    HWND panel = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate, nullptr, nullptr, 0);
    ASSERT_NE(panel, nullptr);
    char className[32] = "";
    GetClassNameA(panel, className, sizeof className);
    EXPECT_STREQ(className, "TdClass");
    for (int id : {IDC_PANEL_PLACEHOLDER_UPGRADE, IDC_PANEL_PLACEHOLDER_REMINDER, IDC_PANEL_FRAME}) {
        EXPECT_NE(GetDlgItem(panel, id), nullptr) << id;
    }
    DestroyWindow(panel);
    UnregisterClassA("TdClass", GetModuleHandleA(nullptr));
}

TEST_F(Td32ResTest, UpgradeTemplateHoldsTextFrameCheckBoxAndOk) {
    HWND dialog = CreateDialogParamA(library, MAKEINTRESOURCEA(IDD_UPGRADE), nullptr, QuietDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    for (int id : {IDC_UPGRADE_TEXT, IDC_UPGRADE_FRAME, IDC_UPGRADE_REMIND, IDOK}) {
        EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    }
    LONG checkStyle = GetWindowLongA(GetDlgItem(dialog, IDC_UPGRADE_REMIND), GWL_STYLE) & BS_TYPEMASK;
    EXPECT_EQ(checkStyle, BS_AUTOCHECKBOX);
    DestroyWindow(dialog);
}

TEST_F(Td32ResTest, IconComesInBothSizes) {
    for (int size : {16, 32}) {
        HICON icon =
            static_cast<HICON>(LoadImageA(library, MAKEINTRESOURCEA(IDI_TD32), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// The formatting directives of a text for wsprintf: the number of "%s", or -1 for any other one.
int StringArguments(const std::string& text) {
    int count = 0;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 2)) {
        if (i + 1 >= text.size() || text[i + 1] != 's') {
            return -1;
        }
        ++count;
    }
    return count;
}

TEST_F(Td32ResTest, StringsFitTheirBuffersAndTakeTheirArguments) {
    struct Case {
        UINT id;
        int capacity;
        int arguments;
    };
    const Case cases[] = {
        {IDS_EXIT_QUESTION, 1024, 1},    {IDS_TRAY_NOTICE, 256, 0},   {IDS_SCANNER_FAILURE, 260, 1},
        {IDS_MISSING_COMPONENT, 260, 1}, {IDS_CANNOT_START, 1024, 1}, {IDS_UPGRADE_INFO, 1024, 0},
        {IDS_UPGRADE_QUESTION, 1024, 0},
    };
    for (const Case& c : cases) {
        char buffer[1024] = "";
        int length = LoadStringA(library, c.id, buffer, c.capacity);
        EXPECT_GT(length, 0) << c.id;
        EXPECT_LT(length, c.capacity - 1) << c.id << " would be cut";
        EXPECT_EQ(StringArguments(buffer), c.arguments) << c.id << ": " << buffer;
    }
}

} // namespace
