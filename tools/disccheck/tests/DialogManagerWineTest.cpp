// The templates disc-check refuses are the ones the dialog manager cannot make into a window: each
// template made by the system after the installer's own common-controls initialisation, and read
// by the checker as the selection screen of a library.
#include "tools/disccheck/LanguageLibrary.h"
#include "tools/disccheck/tests/PeFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>

namespace {

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

bool DialogManagerMakes(const std::string& dialogTemplate) {
    std::vector<uint32_t> aligned((dialogTemplate.size() + 3) / 4);
    std::memcpy(aligned.data(), dialogTemplate.data(), dialogTemplate.size());
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                             reinterpret_cast<const DLGTEMPLATE*>(aligned.data()), nullptr,
                                             QuietProc, 0);
    if (dialog)
        DestroyWindow(dialog);
    return dialog != nullptr;
}

bool CheckerRefuses(const std::string& dialogTemplate) {
    auto resources = LanguageResources();
    resources[{5, 102}] = dialogTemplate;
    for (const LibraryFinding& f : CheckLanguageLibrary(PeLibrary(resources)).findings)
        if (f.severity == Severity::Error)
            return true;
    return false;
}

} // namespace

TEST(DialogManager, MakesWhatTheCheckerPasses) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&classes));
    const struct {
        const char* name;
        std::string dialogTemplate;
        bool made;
    } kTemplates[] = {
        {"buttons by number", DialogTemplate({{1, 1, 1, 9, 9}, {2, 1, 12, 9, 9}}), true},
        {"the DIALOG form", DialogTemplate({{1, 1, 1, 9, 9}}, FixtureForm{false}), true},
        {"system and common classes by name",
         DialogTemplate({{1, 1, 1, 9, 9, "Static"},
                         {2, 1, 1, 9, 9, "COMBOBOX"},
                         {3, 1, 1, 9, 9, "msctls_progress32"},
                         {4, 1, 1, 9, 9, "SysListView32"}}),
         true},
        {"a class nothing registers", DialogTemplate({{1, 1, 1, 9, 9}, {2, 1, 1, 9, 9, "RichEdit20A"}}),
         false},
        {"the same in the DIALOG form", DialogTemplate({{2, 1, 1, 9, 9, "NoSuchClass"}}, FixtureForm{false}),
         false},
        {"the same where failing controls are left out",
         DialogTemplate({{2, 1, 1, 9, 9, "RichEdit20A"}}, FixtureForm{true, 0x10}), true},
    };
    for (const auto& t : kTemplates) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(DialogManagerMakes(t.dialogTemplate), t.made);
        EXPECT_EQ(CheckerRefuses(t.dialogTemplate), !t.made);
    }
}
