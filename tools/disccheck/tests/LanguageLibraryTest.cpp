// Language.Dll read as the installer loads it and makes its screens from it: each library written
// byte by byte with one fault, and the finding it must give.
#include "tools/disccheck/LanguageLibrary.h"
#include "tools/disccheck/tests/PeFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

using Resources = std::map<std::pair<uint16_t, uint16_t>, std::string>;

std::string Library(const std::function<void(Resources&)>& change, const FixtureImports& imports = {}) {
    Resources resources = LanguageResources();
    change(resources);
    return PeLibrary(resources, 0x14C, imports);
}

std::string Describe(const LanguageLibraryReport& report) {
    std::string text;
    for (const LibraryFinding& f : report.findings)
        text += (f.severity == Severity::Error ? "error: " : "warning: ") + f.message + "\n";
    return text;
}

const std::vector<FixtureControl> kRows = {{1015, 9, 135, 189, 14}, {1028, 3, 221, 208, 16}};

struct BrokenLibrary {
    const char* name;
    std::string file;
    bool used; // the installer builds its screens from it
    Severity severity;
    const char* message; // part of the one finding it gives; empty: none
};

} // namespace

TEST(LanguageLibrary, EachFaultIsTheOneFindingOfItsLibrary) {
    const BrokenLibrary kLibraries[] = {
        {"as the build writes it", Library([](Resources&) {}), true, Severity::Error, ""},
        {"templates in the DIALOG form", Library([](Resources& r) {
             for (auto& [key, data] : r)
                 if (key.first == 5)
                     data = DialogTemplate(key.second == 170 ? kRows
                                                             : std::vector<FixtureControl>{{1, 1, 1, 9, 9}},
                                           FixtureForm{false});
         }),
         true, Severity::Error, ""},
        {"controls counted past the template's end", Library([](Resources& r) {
             r[{5, 102}] = DialogTemplate({{1, 1, 1, 9, 9}}, FixtureForm{true, 0, 2});
         }),
         true, Severity::Error, "dialog 102 counts 3 controls, but ends inside control 2"},
        {"the same in the DIALOG form", Library([](Resources& r) {
             r[{5, 183}] = DialogTemplate({}, FixtureForm{false, 0, 1});
         }),
         true, Severity::Error, "dialog 183 counts 1 controls, but ends inside control 1"},
        {"a control of a class nothing registers", Library([](Resources& r) {
             r[{5, 169}] = DialogTemplate({{1005, 1, 1, 9, 9, "RichEdit20A"}});
         }),
         true, Severity::Error, "dialog 169: control 1005 is of the window class \"RichEdit20A\""},
        {"the same where failing controls are left out", Library([](Resources& r) {
             r[{5, 169}] = DialogTemplate({{1005, 1, 1, 9, 9, "RichEdit20A"}}, FixtureForm{true, 0x10});
         }),
         true, Severity::Warning, "the screen shows without it"},
        {"classes by name, in any case", Library([](Resources& r) {
             r[{5, 102}] = DialogTemplate({{1, 1, 1, 9, 9, "STATIC"}, {2, 1, 1, 9, 9, "msctls_Progress32"}});
         }),
         true, Severity::Error, ""},
        {"a selection screen without its space labels", Library([](Resources& r) {
             r[{5, 170}] = DialogTemplate({kRows[0]});
         }),
         true, Severity::Warning, "whether the application rows fit could not be checked"},
        {"a menu without a submenu", Library([](Resources& r) {
             r[{4, 178}] = std::string("\0\0\0\0\x80\0\1\0\0\0", 10);
         }),
         true, Severity::Error, "menu 178 has no submenu as its first item"},
        {"a menu cut short", Library([](Resources& r) {
             r[{4, 178}].resize(12);
         }),
         true, Severity::Error, "menu 178 ends inside its items"},
        {"imports from Windows' own libraries", Library([](Resources&) {}, {{"KERNEL32.dll", "user32.DLL"}}),
         true, Severity::Error, ""},
        {"imports from a library Windows lacks", Library([](Resources&) {}, {{"KERNEL32.dll", "Skin.dll"}}),
         true, Severity::Warning, "needs Skin.dll, which Windows looks for in its system folder only"},
        {"an import table outside the file", Library([](Resources&) {}, {{"KERNEL32.dll"}, true}), false,
         Severity::Error, "an import table that runs past the end of the file"},
        {"a template missing", LanguageLibrary({{5, 184}}), false, Severity::Error, "lacks dialog 184"},
    };
    for (const BrokenLibrary& library : kLibraries) {
        SCOPED_TRACE(library.name);
        const LanguageLibraryReport report = CheckLanguageLibrary(library.file);
        EXPECT_EQ(report.used, library.used);
        if (!*library.message) {
            EXPECT_TRUE(report.findings.empty()) << Describe(report);
            EXPECT_TRUE(report.rows.known);
            EXPECT_EQ(report.rows.firstRowTop, 135);
            EXPECT_EQ(report.rows.rowHeight, 14);
            EXPECT_EQ(report.rows.labelsTop, 221);
            continue;
        }
        ASSERT_EQ(report.findings.size(), 1u) << Describe(report);
        EXPECT_EQ(report.findings[0].severity, library.severity);
        EXPECT_NE(report.findings[0].message.find(library.message), std::string::npos) << Describe(report);
    }
}

// Every type pointing at one directory of names, every name at one language: a reader that lists
// every path copies count * count resources. The installer's loader looks up nine of them, which
// hold zeros: nothing it could make a menu from.
TEST(LanguageLibrary, SharedDirectoriesCostOnlyTheLookupsOfTheLoader) {
    const std::string file = SharedDirectoryLibrary(4000);
    EXPECT_LT(file.size(), 70000u);
    const auto start = std::chrono::steady_clock::now();
    const LanguageLibraryReport report = CheckLanguageLibrary(file);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(report.used);
    bool menu = false;
    for (const LibraryFinding& f : report.findings)
        menu =
            menu || (f.severity == Severity::Error && f.message.find("menu 178 ends inside its items") == 0);
    EXPECT_TRUE(menu) << Describe(report);
}

// A screen is built with the controls of the program's own template: a library's template that
// lacks one makes the screen without it.
TEST(LanguageLibrary, ATemplateLackingAControlOfTheProgramsScreenIsAnError) {
    Resources program = LanguageResources();
    program[{5, 102}] = DialogTemplate({{1001, 1, 1, 9, 9}, {1005, 1, 12, 9, 9}, {0xFFFFFFFF, 1, 24, 9, 9}});
    program[{5, 169}] = DialogTemplate({{1005, 1, 1, 9, 9}, {0xFFFF, 1, 24, 9, 9}}, FixtureForm{false});
    const ProgramTemplates own = ReadProgramTemplates(PeLibrary(program));
    ASSERT_TRUE(own.rows.known);
    EXPECT_TRUE(CheckLanguageLibrary(PeLibrary(program), own).findings.empty());

    // Only the frames that no screen reaches may be left out.
    const LanguageLibraryReport report =
        CheckLanguageLibrary(Library([](Resources& r) {
                                 r[{5, 102}] = DialogTemplate({{1001, 1, 1, 9, 9}});
                                 r[{5, 169}] = DialogTemplate({{1005, 1, 1, 9, 9}});
                             }),
                             own);
    ASSERT_EQ(report.findings.size(), 1u) << Describe(report);
    EXPECT_EQ(report.findings[0].severity, Severity::Error);
    EXPECT_EQ(report.findings[0].message.find("dialog 102 lacks control 1005 of the installer's screen"), 0u)
        << Describe(report);
}
