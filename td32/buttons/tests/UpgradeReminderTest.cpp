// The upgrade reminder of a running td32, and the export of its dialog procedure.
#include "td32/buttons/tests/InstalledButtonManager.h"

#include "testsupport/Clicks.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Registry.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace testsupport;

namespace {

const DWORD Day = 24 * 60 * 60;

DWORD Now() {
    return static_cast<DWORD>(std::time(nullptr));
}

// The reminder's state as td32 keeps it: in the user's copy of the scanner key.
std::optional<DWORD> UpgradeInfo(const InstalledButtonManager& manager) {
    return readRegistryDword(HKEY_CURRENT_USER, manager.ScannerPath(), "Upgrade Info");
}

WindowQuery Td32Window(const InstalledButtonManager& manager) {
    WindowQuery query;
    query.title = "Trigdesk";
    query.className = "#32770";
    query.processId = manager.ProcessId();
    return query;
}

// Gives the resource library at `path` another upgrade text (string 49), keeping string 50.
bool ReplaceUpgradeText(const std::string& path, const std::string& text) {
    // Strings 48 to 63 form one block: a length and the UTF-16 characters per string.
    std::vector<WCHAR> block;
    for (UINT id = 48; id < 64; ++id) {
        const std::string entry = id == 49 ? text : id == 50 ? ResourceString(50) : std::string();
        block.push_back(static_cast<WCHAR>(entry.size()));
        for (char c : entry) {
            block.push_back(static_cast<unsigned char>(c));
        }
    }
    HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
    return update != nullptr &&
           UpdateResourceA(update, RT_STRING, MAKEINTRESOURCEA(49 / 16 + 1),
                           MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), block.data(),
                           static_cast<DWORD>(block.size() * sizeof(WCHAR))) &&
           EndUpdateResourceA(update, FALSE);
}

INT_PTR CALLBACK LeaveAsMade(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The upgrade template as the dialog manager makes it here, unfitted: its text control's and its
// own height, and the height that `text` needs in that control's font and width.
struct TemplateHeights {
    int text = 0;
    int dialog = 0;
    int needed = 0;
};
TemplateHeights MeasureTemplate(const std::string& text) {
    TemplateHeights heights;
    HMODULE resources = LoadLibraryExA((std::string(TD32_FOLDER) + "\\Td32Res.dll").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE);
    HWND dialog = CreateDialogParamA(resources, MAKEINTRESOURCEA(104), nullptr, LeaveAsMade, 0);
    HWND control = GetDlgItem(dialog, 1003);
    RECT rect = windowScreenRect(control);
    heights.text = rect.bottom - rect.top;
    const RECT window = windowScreenRect(dialog);
    heights.dialog = window.bottom - window.top;
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT measured = {0, 0, rect.right - rect.left, 0};
    DrawTextA(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EXTERNALLEADING);
    heights.needed = measured.bottom;
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    DestroyWindow(dialog);
    FreeLibrary(resources);
    return heights;
}

// The dialog is fitted to its text, a long one and a short one (the library's own just fills the
// template): the text
// control is as tall as the text needs, the dialog grows or shrinks by the same, what lies below
// moves with it, and the dialog is centred.
TEST(UpgradeReminder, PendingShowsTheDialogFittedToItsTextAndCentred) {
    struct TextCase {
        std::string text;
        bool remind; // the box is left checked
    };
    const TextCase cases[] = {{ResourceString(49) + "\n\n" + ResourceString(49), true},
                              {"A newer version is available.", false}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        InstalledButtonManager manager;
        manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
        manager.SetScannerDword("Upgrade Info", 0xFFFFFFFF);
        ASSERT_TRUE(ReplaceUpgradeText(manager.Folder() + "Td32Res.dll", c.text));
        const TemplateHeights unfitted = MeasureTemplate(c.text);
        ASSERT_NE(unfitted.needed, unfitted.text) << "a text that needs a change of size";
        ASSERT_TRUE(manager.Start());

        HWND dialog = waitForTopLevelWindow(Td32Window(manager));
        ASSERT_NE(dialog, nullptr);
        HWND text = waitForControl(dialog, 1003);
        EXPECT_EQ(windowText(text), c.text);
        HWND box = findControl(dialog, 1005);
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);

        const RECT window = windowScreenRect(dialog);
        const RECT textRect = windowScreenRect(text);
        EXPECT_EQ(textRect.bottom - textRect.top, unfitted.needed);
        EXPECT_EQ(window.bottom - window.top, unfitted.dialog + unfitted.needed - unfitted.text);
        EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - (window.right - window.left)) / 2);
        EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - (window.bottom - window.top)) / 2);
        // What lies below moved with the text: the box below the text's frame, OK below the box.
        const RECT frame = windowScreenRect(findControl(dialog, 1004));
        EXPECT_GE(frame.bottom, textRect.bottom);
        EXPECT_GT(windowScreenRect(box).top, frame.bottom);
        EXPECT_GT(windowScreenRect(findControl(dialog, IDOK)).top, windowScreenRect(box).top);
        if (c.remind) {
            saveWindowPng(dialog, std::string(SCREENSHOT_FOLDER) + "upgrade-dialog.png");
        } else {
            ASSERT_TRUE(pressButton(box));
            ASSERT_TRUE(waitUntil([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
        }
        const DWORD before = Now();
        ASSERT_TRUE(pressButton(findControl(dialog, IDOK)));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }));
        ASSERT_TRUE(waitUntil([&] { return UpgradeInfo(manager) != 0xFFFFFFFFu; }));
        if (c.remind) {
            EXPECT_GE(*UpgradeInfo(manager), before - 1);
            EXPECT_LE(*UpgradeInfo(manager), Now() + 1);
        } else {
            EXPECT_EQ(UpgradeInfo(manager), 0u) << "an unchecked box ends the reminders";
        }
    }
}

TEST(UpgradeReminder, QuestionOnlyAfterMoreThan29Days) {
    // Not yet due: 29 days less the seconds the start takes.
    {
        InstalledButtonManager manager;
        manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
        const DWORD stored = Now() - 29 * Day + 30;
        manager.SetScannerDword("Upgrade Info", stored);
        ASSERT_TRUE(manager.Start());
        Sleep(1500);
        EXPECT_EQ(findMessageBox(Td32Window(manager)), nullptr);
        EXPECT_EQ(UpgradeInfo(manager), stored);
    }
    for (int answer : {IDYES, IDNO}) {
        InstalledButtonManager manager;
        manager.Define("Panel", manager.Probe("apps\\panel.exe"), 1, true);
        manager.SetScannerDword("Upgrade Info", Now() - 29 * Day - 1);
        ASSERT_TRUE(manager.Start());
        HWND box = waitForMessageBox(Td32Window(manager));
        ASSERT_NE(box, nullptr) << "29 days and 1 second: the question";
        EXPECT_EQ(messageBoxText(box), ResourceString(50));
        EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Information);
        const DWORD before = Now();
        ASSERT_TRUE(pressMessageBoxButton(box, answer));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
        if (answer == IDYES) {
            ASSERT_TRUE(waitUntil([&] { return UpgradeInfo(manager).value_or(0) >= before - 1; }));
            EXPECT_LE(*UpgradeInfo(manager), Now() + 1);
        } else {
            EXPECT_TRUE(waitUntil([&] { return UpgradeInfo(manager) == 0u; })) << "No: never again";
        }
    }
}

// The names in the export table of td32.exe, read from the mapped image.
std::vector<std::string> ExportedNames(const std::string& path) {
    std::vector<std::string> names;
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (image == nullptr) {
        return names;
    }
    auto base = reinterpret_cast<const BYTE*>(image);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (directory.VirtualAddress != 0) {
        auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
        auto nameAddresses = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
        for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
            names.emplace_back(reinterpret_cast<const char*>(base + nameAddresses[i]));
        }
    }
    FreeLibrary(image);
    return names;
}

TEST(UpgradeReminder, DialogProcedureIsExportedUnderItsDecoratedName) {
    const std::string program = std::string(TD32_FOLDER) + "\\td32.exe";
    EXPECT_EQ(ExportedNames(program), std::vector<std::string>{"_Upgrade1Proc@16"});
}

} // namespace
