// Creates every dialog of the installer's resources — from install.exe's own resources (linked
// into this test) and from each language's Language.Dll — and checks the controls that the
// screens bind: id, kind, place and size in dialog units, visibility and the styles they rely on.
// The sample disc's libraries place three controls differently, so that everything fits.
#include "install/res/ResourceIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Heights of 0 are not compared: a drop-down list keeps its closed height and a list box rounds
// its height to whole items. Lists and combo boxes take their scroll bar and border styles off
// their window style when they are created, so those bits are not compared either.
struct ControlSpec {
    int id;
    const char* className;
    int x, y, width, height;
    DWORD styleMask, style; // bits that must be set exactly so
    bool visible;
};

struct DialogSpec {
    int id;
    int width, height;
    DWORD styleMask, style;
    bool shellFont; // "MS Shell Dlg" family in the Western libraries (else "Microsoft Sans Serif"/"System")
    std::vector<ControlSpec> controls;
};

constexpr DWORD kKind = 0x0F; // BS_TYPEMASK / SS_TYPEMASK
const DWORD kPush = BS_PUSHBUTTON, kDefault = BS_DEFPUSHBUTTON, kRadio = BS_RADIOBUTTON,
            kAutoRadio = BS_AUTORADIOBUTTON;
const DWORD kSkinned = WS_POPUP | WS_SYSMENU | WS_CAPTION;
const DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const std::vector<DialogSpec>& Dialogs() {
    static const std::vector<DialogSpec> dialogs = {
        {IDD_MAIN_MENU,
         400,
         310,
         kSkinned | WS_VISIBLE,
         WS_POPUP | WS_SYSMENU | WS_VISIBLE,
         false,
         {{1001, "Button", 279, 82, 111, 15, kKind | WS_TABSTOP, kPush | WS_TABSTOP, true},
          {1002, "Button", 278, 102, 111, 15, kKind | WS_TABSTOP, kPush | WS_TABSTOP, true},
          {1003, "Button", 278, 123, 111, 15, kKind, kPush, true},
          {1004, "Button", 278, 142, 111, 15, kKind, kPush, true},
          {1005, "Button", 320, 296, 19, 14, kKind, kPush, true},
          {1008, "ComboBox", 42, 298, 86, 0, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP,
           CBS_DROPDOWNLIST | WS_TABSTOP, true},
          {1000, "Static", 17, 122, 116, 45, 0, 0, true},
          {1006, "Static", 137, 285, 90, 15, 0, 0, true},
          {1049, "Static", 18, 181, 153, 49, 0, 0, true},
          {1054, "Static", 20, 241, 171, 19, 0, 0, true},
          {1055, "Static", 15, 65, 168, 42, 0, 0, true},
          {1061, "Static", 13, 296, 21, 14, 0, 0, true}}},
        {IDD_INSTALL_TYPE,
         399,
         310,
         kSkinned | WS_VISIBLE,
         WS_POPUP | WS_SYSMENU,
         false,
         {{1005, "Button", 261, 65, 110, 14, kKind, kPush, true},
          {1006, "Button", 261, 98, 110, 14, kKind, kPush, true},
          {1013, "Button", 261, 131, 110, 14, kKind, kPush, true},
          {1007, "Button", 300, 282, 19, 14, kKind, kPush, true},
          {1008, "Button", 336, 282, 18, 14, kKind, kPush, true},
          {1009, "Static", 17, 76, 117, 29, 0, 0, true},
          {1010, "Static", 17, 127, 119, 35, 0, 0, true}}},
        {IDD_APPLICATION_SELECTION,
         399,
         310,
         kSkinned | WS_VISIBLE,
         WS_POPUP | WS_SYSMENU,
         false,
         {{1026, "Static", 10, 43, 188, 34, 0, 0, true},
          {1014, "Button", 9, 98, 189, 14, kKind, kPush, false},
          {1015, "Button", 9, 135, 189, 14, kKind, kPush, false},
          {1027, "Static", 200, 96, 189, 98, 0, 0, true},
          {1028, "Static", 3, 221, 208, 16, 0, 0, true},
          {1029, "Static", 3, 240, 209, 14, 0, 0, true},
          {1051, "Static", 0, 272, 212, 33, 0, 0, true},
          {1050, "Button", 215, 281, 14, 14, kKind, kPush, true},
          {1018, "Button", 258, 281, 32, 15, kKind, kPush, true},
          {1019, "Button", 296, 281, 18, 14, kKind, kPush, true},
          {1025, "Button", 321, 281, 18, 14, kKind, kPush, true},
          {1062, "Static", 9, 82, 137, 12, 0, 0, true},
          {1063, "Static", 9, 117, 146, 15, 0, 0, true}}},
        {IDD_DOCUMENTS,
         399,
         310,
         kSkinned | WS_VISIBLE | DS_FIXEDSYS,
         WS_POPUP | WS_SYSMENU | DS_FIXEDSYS,
         true,
         {{1031, "Static", 24, 92, 155, 35, 0, 0, true},
          {1032, "Static", 23, 176, 169, 62, 0, 0, true},
          {1001, "Button", 259, 89, 110, 14, kKind, kPush, true},
          {1002, "Button", 259, 119, 110, 14, kKind, kPush, true},
          {1004, "Button", 295, 283, 19, 14, kKind, kPush, true},
          {1005, "Button", 324, 283, 18, 14, kKind, kPush, true}}},
        {IDD_COMPLETE,
         282,
         198,
         kModal | WS_VISIBLE,
         kModal,
         false,
         {{1062, "Button", 118, 173, 50, 14, kKind, kDefault, true},
          {1060, "Static", 91, 5, 166, 36, 0, 0, true},
          {1056, "Button", 32, 48, 250, 20, kKind, kRadio, true},
          {1057, "Button", 23, 73, 259, 18, kKind, kRadio, true},
          {1061, "Static", 93, 118, 161, 36, 0, 0, true},
          {1059, "Static", 6, 7, 78, 144, 0, 0, true}}},
        {IDD_MODEL_LIST,
         252,
         110,
         kModal | WS_VISIBLE,
         kModal | WS_VISIBLE,
         true,
         {{1004, "Static", 7, 11, 156, 15, 0, 0, true},
          {1001, "ListBox", 5, 33, 128, 0, LBS_NOTIFY | LBS_SORT, LBS_NOTIFY, true},
          {1059, "Button", 141, 89, 50, 14, kKind, kDefault, true},
          {1060, "Button", 194, 89, 50, 14, kKind, kPush, true}}},
        {IDD_MODEL_RADIO,
         214,
         90,
         kModal | WS_VISIBLE,
         kModal | WS_VISIBLE,
         true,
         {{1004, "Static", 7, 11, 156, 15, 0, 0, true},
          {1056, "Button", 9, 31, 119, 18, kKind, kAutoRadio, true},
          {1057, "Button", 9, 48, 121, 21, kKind, kAutoRadio, true},
          {1059, "Button", 97, 72, 50, 14, kKind, kDefault, true},
          {1060, "Button", 155, 72, 50, 14, kKind, kPush, true}}},
    };
    return dialogs;
}

// Where the language libraries differ from the program's own templates.
struct LibraryPlace {
    int dialog, control;
    int x, y, width, height;
};
const LibraryPlace kLibraryPlaces[] = {
    {IDD_MAIN_MENU, 1008, 42, 297, 86, 0}, // whole above the screen's bottom edge
    {IDD_COMPLETE, 1056, 91, 48, 185, 20}, // the restart choices beside the picture, not over it
    {IDD_COMPLETE, 1057, 91, 73, 185, 18},
};

ControlSpec InModule(ControlSpec c, int dialog, bool library) {
    if (library)
        for (const LibraryPlace& place : kLibraryPlaces)
            if (place.dialog == dialog && place.control == c.id) {
                c.x = place.x;
                c.y = place.y;
                c.width = place.width;
                c.height = place.height;
            }
    return c;
}

INT_PTR CALLBACK NoProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

RECT DialogUnits(HWND dialog, int x, int y, int w, int h) {
    RECT r = {x, y, x + w, y + h};
    MapDialogRect(dialog, &r);
    return r;
}

std::string FontFace(HWND dialog) {
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font.lfFaceName;
}

// Checks every template of one resource module; `japanese` selects the expected fonts, `library`
// the places of a language library.
void CheckModule(HINSTANCE module, bool japanese, bool library) {
    for (const DialogSpec& d : Dialogs()) {
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        // Created hidden and without a parent, whatever the template says about visibility.
        HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(d.id), nullptr, NoProc, 0);
        ASSERT_NE(dialog, nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
        EXPECT_EQ(style & d.styleMask & ~WS_VISIBLE, d.style & ~WS_VISIBLE);
        EXPECT_EQ((style & WS_VISIBLE) != 0, (d.style & WS_VISIBLE) != 0);
        const bool taskbarButton = d.id == IDD_MAIN_MENU || d.id == IDD_MODEL_LIST || d.id == IDD_MODEL_RADIO;
        EXPECT_EQ((GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0, taskbarButton);
        RECT client;
        GetClientRect(dialog, &client);
        const RECT size = DialogUnits(dialog, 0, 0, d.width, d.height);
        EXPECT_NEAR(client.right, size.right, 1);
        EXPECT_NEAR(client.bottom, size.bottom, 1);
        // In pixels: the size the screen has on Windows at 96 DPI in its font, the size the skin's
        // pictures are drawn for (the main menu's background is 600 x 504). 4 x 8 units are 6 x 13
        // pixels in "Microsoft Sans Serif" 8, "MS Shell Dlg" 8 and "MS UI Gothic" 9, and 8 x 16 in
        // the System font (8 x 14 on a Japanese system, whose System font, with kanji, is IPAPGothic
        // in the test prefixes).
        const SIZE base = d.id == IDD_COMPLETE ? SIZE{8, GetACP() == 932 ? 14 : 16} : SIZE{6, 13};
        EXPECT_EQ(MulDiv(d.width, base.cx, 4), client.right) << "width in pixels";
        EXPECT_EQ(MulDiv(d.height, base.cy, 8), client.bottom) << "height in pixels";
        if (!(style & WS_CAPTION)) {
            RECT window;
            GetWindowRect(dialog, &window);
            EXPECT_EQ(client.right, window.right - window.left) << "a skinned screen is all client area";
            EXPECT_EQ(client.bottom, window.bottom - window.top);
        }
        const std::string face = FontFace(dialog);
        if (d.id == IDD_COMPLETE) {
            EXPECT_EQ(face, "System");
        } else if (japanese) {
            EXPECT_EQ(face, "MS UI Gothic");
        } else if (!d.shellFont) {
            EXPECT_EQ(face, "Microsoft Sans Serif");
        }
        for (const ControlSpec& own : d.controls) {
            const ControlSpec c = InModule(own, d.id, library);
            SCOPED_TRACE("control " + std::to_string(c.id));
            HWND control = GetDlgItem(dialog, c.id);
            ASSERT_NE(control, nullptr);
            char className[32] = {};
            GetClassNameA(control, className, sizeof(className));
            EXPECT_STRCASEEQ(className, c.className);
            const DWORD controlStyle = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
            EXPECT_EQ(controlStyle & c.styleMask, c.style);
            EXPECT_EQ((controlStyle & WS_VISIBLE) != 0, c.visible);
            RECT r;
            GetWindowRect(control, &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            const RECT want = DialogUnits(dialog, c.x, c.y, c.width, c.height);
            EXPECT_NEAR(r.left, want.left, 1);
            EXPECT_NEAR(r.top, want.top, 1);
            EXPECT_NEAR(r.right - r.left, want.right - want.left, 1);
            if (c.height > 0) { // a drop-down list's height is its closed height
                EXPECT_NEAR(r.bottom - r.top, want.bottom - want.top, 1);
            }
        }
        DestroyWindow(dialog);
    }
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(IDR_DOCUMENT_MENU));
    ASSERT_NE(menu, nullptr);
    char popup[16] = {};
    GetMenuStringA(menu, 0, popup, sizeof(popup), MF_BYPOSITION);
    EXPECT_STREQ(popup, "FILE");
    HMENU files = GetSubMenu(menu, 0);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(GetMenuItemCount(files), 1);
    EXPECT_EQ(GetMenuItemID(files, 0), static_cast<UINT>(ID_DOCUMENT_FIRST));
    DestroyMenu(menu);
}

std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

void CheckLibrary(const char* path, bool japanese) {
    SCOPED_TRACE(path);
    HMODULE module = LoadLibraryA(WindowsPath(path).c_str());
    ASSERT_NE(module, nullptr);
    CheckModule(module, japanese, true);
    FreeLibrary(module);
}

} // namespace

TEST(InstallerTemplates, ProgramsOwnResourcesHoldEveryTemplate) {
    CheckModule(GetModuleHandleA(nullptr), false, false);
}

TEST(InstallerTemplates, EveryLanguageLibraryHoldsTheSameTemplatesInItsFont) {
    CheckLibrary(LANGUAGE_DLL_ENGLISH, false);
    CheckLibrary(LANGUAGE_DLL_GERMAN, false);
}

// Also run on a Japanese system, where the Western libraries' "MS Shell Dlg" becomes the Japanese UI
// font as on Windows.
TEST(InstallerTemplates, JapaneseLibraryHoldsTheSameTemplatesInItsFont) {
    CheckLibrary(LANGUAGE_DLL_JAPANESE, true);
}
