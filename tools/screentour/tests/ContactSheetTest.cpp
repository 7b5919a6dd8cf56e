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
