/*
 * Checks the reading of two kinds of style text. A style value is a list of numbers that fills
 * four looks, one for each state, and a caption may carry a "$" number that selects a style. Both
 * readers accept damaged text and fall back to 0 instead of failing, which the tables of odd
 * inputs pin down.
 */
#include "install/config/StyleText.h"

#include <gtest/gtest.h>

namespace {

// Red is in the lowest byte, as in a COLORREF: (1, 2, 0) gives 1 + 2 * 256 = 513.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r + 256 * g + 65536 * b;
}

} // namespace

TEST(ParseStyleValue, SixteenNumbers) {
    // Each state takes four numbers in turn: flags, red, green, blue.
    auto looks = ParseStyleValue("1,255,0,0,0,0,0,255,4,0,128,0,0,128,128,128", LeadByteTable());
    EXPECT_EQ(kStyleHeavy, looks[0].flags);
    EXPECT_EQ(Rgb(255, 0, 0), looks[0].colour);
    EXPECT_EQ(0, looks[1].flags);
    EXPECT_EQ(Rgb(0, 0, 255), looks[1].colour);
    EXPECT_EQ(kStyleUnderline, looks[2].flags);
    EXPECT_EQ(Rgb(0, 128, 0), looks[2].colour);
    EXPECT_EQ(0, looks[3].flags);
    EXPECT_EQ(Rgb(128, 128, 128), looks[3].colour);
}

TEST(ParseStyleValue, ShortTextualAndOutOfRangeValues) {
    // An empty field still takes its place, so in ",,,,7" the 7 is the fifth number and becomes
    // the flags of state 1. Flags are not reduced modulo 256: a number too large for an int ends
    // at 2147483647.
    struct Case {
        const char* value;
        int flags[4];
        uint32_t colours[4];
    } cases[] = {
        // Missing numbers read as 0; the reading never starts over.
        {"3,1,2", {3, 0, 0, 0}, {Rgb(1, 2, 0), 0, 0, 0}},
        {"", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"red,green,blue", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {",,,,7", {0, 7, 0, 0}, {0, 0, 0, 0}},
        // Blanks and signs as the C library reads them; colours modulo 256.
        {" 2, 256,-1,+3x,", {2, 0, 0, 0}, {Rgb(0, 255, 3), 0, 0, 0}},
        {"99999999999999,1,1,1", {2147483647, 0, 0, 0}, {Rgb(1, 1, 1), 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto looks = ParseStyleValue(c.value, LeadByteTable());
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(c.flags[s], looks[s].flags) << c.value << " state " << s;
            EXPECT_EQ(c.colours[s], looks[s].colour) << c.value << " state " << s;
        }
    }
}

// Without a comma there is no rest to cut off, so "$07" yields number 7 and keeps its whole text.
// The hasPrefix flag tells an unreadable number, as in "$ab,Text", from a caption without any "$",
// since both give 0.
TEST(SplitStylePrefix, NumberAndText) {
    struct Case {
        const char* text;
        bool hasPrefix;
        int number;
        const char* rest;
    } cases[] = {
        {"$03,Install", true, 3, "Install"},
        {"Install", false, 0, "Install"},
        {"$12,A,B", true, 12, "A,B"},
        {"$3,X", true, 3, "X"},
        {"$", true, 0, "$"},
        {"$ab,Text", true, 0, "Text"},
        {"$07", true, 7, "$07"},
        {"Price, $05", true, 5, " $05"}, // the text after the first comma, wherever the "$" is
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        StyledText styled = SplitStylePrefix(c.text, LeadByteTable());
        EXPECT_EQ(c.hasPrefix, styled.hasPrefix) << c.text;
        EXPECT_EQ(c.number, styled.styleNumber) << c.text;
        EXPECT_EQ(c.rest, styled.text) << c.text;
    }
}
