#include "install/config/MultiByteText.h"
#include "install/config/tests/CodePage932.h"

#include <gtest/gtest.h>

TEST(MultiByteText, SearchSkipsTrailBytes) {
    const LeadByteTable sjis = CodePage932();
    // The '\' of the first character is a trail byte; only the real one counts.
    const std::string text = SJIS_HYO "n\\n";
    EXPECT_EQ(3u, FindInText(text, "\\n", 0, sjis));
    EXPECT_EQ(1u, FindInText(text, "\\n", 0, LeadByteTable())); // single-byte reading for contrast
    EXPECT_EQ(std::string::npos, FindInText(SJIS_DI, 'a', 0, sjis));
    // A lead byte at the very end is a character of its own.
    EXPECT_EQ(1u, FindInText("a\x95", '\x95', 0, sjis));
}

TEST(MultiByteText, ReplaceAllLeavesDoubleByteCharactersAlone) {
    const LeadByteTable sjis = CodePage932();
    std::string text = SJIS_HYO "n|\\n|" SJIS_HYO "n";
    ReplaceAll(text, "\\n", "\n", sjis);
    EXPECT_EQ(SJIS_HYO "n|\n|" SJIS_HYO "n", text);

    std::string growing = "%3-%3";
    ReplaceAll(growing, "%3", "%3%3", LeadByteTable());
    EXPECT_EQ("%3%3-%3%3", growing); // replacement text is not searched again
}

TEST(MultiByteText, UpperCaseChangesOnlySingleByteLetters) {
    const LeadByteTable sjis = CodePage932();
    EXPECT_EQ("KEY" SJIS_DI SJIS_HO "Z", UpperCase("key" SJIS_DI SJIS_HO "z", sjis));
    EXPECT_NE(SJIS_A, UpperCase(SJIS_DI, sjis));
}

TEST(MultiByteText, LastCharStartKeepsCharactersWhole) {
    const LeadByteTable sjis = CodePage932();
    const std::string text = "1" SJIS_HYO ",";
    EXPECT_EQ(1u, LastCharStart(text, 0, 3, sjis));
    EXPECT_EQ(2u, LastCharStart(text, 0, 3, LeadByteTable()));
    EXPECT_EQ(0u, LastCharStart(text, 0, 1, sjis));
    EXPECT_EQ(3u, LastCharStart(text, 3, 3, sjis)); // empty range
}

TEST(MultiByteText, ComparesByCharacterValue) {
    const LeadByteTable sjis = CodePage932();
    struct Case {
        const char *a, *b;
        int expected;
    } cases[] = {
        {"1033", "DEFAULT", -1},
        {"DEFAULT", "1033", 1},
        {"A", "a", -1},
        {"AB", "A", 1},
        {"", "", 0},
        // A single-byte katakana (0xB1) comes before any double-byte character (0x81xx and up),
        // although its byte is larger than the lead byte.
        {SJIS_HALF_A, SJIS_DI, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CompareText(c.a, c.b, sjis)) << c.a << " / " << c.b;
    EXPECT_EQ(1, CompareText(SJIS_HALF_A, SJIS_DI, LeadByteTable()));
}
