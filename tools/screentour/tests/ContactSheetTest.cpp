#include "tools/screentour/ContactSheet.h"

#include <gtest/gtest.h>

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

// Rows are screens and columns languages, per model; a screen one language lacks leaves a gap, so
// the columns stay aligned.
TEST(ContactSheet, OneTablePerModelWithScreensAsRowsAndLanguagesAsColumns) {
    const std::vector<PreviewShot> shots = {
        {"SD3200", "Main menu", "1033 English", "SD3200-1033-menu.png", {}},
        {"SD3200", "Main menu", "1031 German", "SD3200-1031-menu.png", {}},
        {"SD3200", "Install type", "1031 German", "SD3200-1031-type.png", {}},
        {"DF60", "Main menu", "1033 English", "DF60 & <1>.png", {}},
    };
    const std::string html = ContactSheetHtml("Sample disc", shots);
    EXPECT_EQ(Count(html, "<table>"), 2u);
    EXPECT_EQ(Count(html, "<img "), 4u);
    const size_t table = html.find("<h2>SD3200</h2>");
    const size_t type = html.find("<tr><th>Install type</th>", table);
    ASSERT_NE(type, std::string::npos);
    // English first (its first shot came first), where the install-type row has an empty cell.
    const std::string row = "<tr><th>Install type</th><td></td><td><a href=\"SD3200-1031-type.png\">";
    EXPECT_EQ(html.substr(type, row.size()), row);
    EXPECT_NE(html.find("<th>1033 English</th><th>1031 German</th>", table), std::string::npos);
    EXPECT_NE(html.find("src=\"DF60 &amp; &lt;1&gt;.png\""), std::string::npos);
}

TEST(ContactSheet, ShotsOfSeparateRunsReadBackFromTheirLines) {
    const PreviewShot a{"SD3200", "Main menu", "1041 Japanese", "SD3200-1041-main-menu.png", {}};
    const PreviewShot b{"DF60", "Documents", "1033 English", "DF60-1033-documents.png", {}};
    const std::vector<PreviewShot> shots = ReadShotLines(ShotLine(a) + "broken line\n" + ShotLine(b));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].language, a.language);
    EXPECT_EQ(shots[1].file, b.file);
    EXPECT_EQ(shots[1].screen, b.screen);
}

// A screen with findings is framed and lists them; the page begins with all of them, each linked
// to its screen; the printed list names model, language and screen.
TEST(ContactSheet, ScreensWithFindingsAreMarkedAndListed) {
    const PreviewShot clean{"SD3200", "Main menu", "1041 Japanese", "sd3200-1041-main-menu.png", {}};
    const PreviewShot found{"SD3200",
                            "Completion",
                            "1041 Japanese",
                            "sd3200-1041-completion.png",
                            {"control 1060 (Static) \"完了\": the font \"System\" has no glyph for \"完了\"",
                             "control 1056 (Button) lies over control 1059 (Static)"}};
    const std::vector<PreviewShot> shots = ReadShotLines(ShotLine(clean) + ShotLine(found));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].findings.empty());
    EXPECT_EQ(shots[1].findings, found.findings);

    const std::string html = ContactSheetHtml("Sample disc", shots);
    EXPECT_EQ(Count(html, "<td class=\"finding\""), 1u);
    EXPECT_NE(html.find("<td class=\"finding\" id=\"sd3200-1041-completion.png\">"), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"#sd3200-1041-completion.png\">SD3200, 1041 Japanese, Completion</a>: "
                        "control 1056 (Button) lies over control 1059 (Static)</li>"),
              std::string::npos);
    EXPECT_NE(html.find("no glyph for &quot;完了&quot;</li><li>control 1056 (Button) lies over control 1059 "
                        "(Static)</li></ul></td>"),
              std::string::npos);
    EXPECT_EQ(FindingsText(shots), "SD3200, 1041 Japanese, Completion: " + found.findings[0] +
                                       "\nSD3200, 1041 Japanese, Completion: " + found.findings[1] + "\n");
    EXPECT_EQ(ContactSheetHtml("Clean", {clean}).find("finding\""), std::string::npos);
}

// At several scales each language has a column per scale, the smallest first, whatever order the
// runs came in; columns and findings name the scale, and each shot keeps its own through its line.
TEST(ContactSheet, EachLanguageHasAColumnPerScale) {
    const std::vector<PreviewShot> shots = ReadShotLines(
        ShotLine(
            {"SD3200", "Main menu", "1033 English", "sd3200-1033-main-menu-144dpi.png", {"cut off"}, 144}) +
        ShotLine({"SD3200", "Main menu", "1031 German", "sd3200-1031-main-menu-120dpi.png", {}, 120}) +
        ShotLine({"SD3200", "Main menu", "1033 English", "sd3200-1033-main-menu.png", {}, 96}) +
        "SD3200\tDocuments\t1031 German\tsd3200-1031-documents.png\t\n");
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].dpi, 144);
    EXPECT_EQ(shots[3].dpi, 96); // a line of a run that names no scale
    const std::string html = ContactSheetHtml("Sample disc", shots);
    EXPECT_NE(html.find("<tr><th></th><th>1033 English, 96 DPI</th><th>1033 English, 144 DPI</th>"
                        "<th>1031 German, 96 DPI</th><th>1031 German, 120 DPI</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Main menu</th><td><a href=\"sd3200-1033-main-menu.png\">"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Documents</th><td></td><td></td><td><a href=\"sd3200-1031-documents.png\">"),
              std::string::npos);
    EXPECT_NE(html.find(">SD3200, 1033 English, 144 DPI, Main menu</a>: cut off</li>"), std::string::npos);
    EXPECT_EQ(FindingsText(shots), "SD3200, 1033 English, 144 DPI, Main menu: cut off\n");
}
