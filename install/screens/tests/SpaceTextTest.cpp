#include "install/screens/DescriptionBoxLook.h"
#include "install/screens/SpaceText.h"

#include <gtest/gtest.h>

namespace {

const LeadByteTable kSingleByte;
const LeadByteTable kCodePage932 = LeadByteTable::FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});

TEST(SpaceText, NumbersUnitsAndTruncation) {
    const struct {
        double freeMb;
        const char* shown;
    } free[] = {
        {1023.9, "Free on C:  1023.0MB"}, {1536, "Free on C:     1.5GB"}, {2047, "Free on C:     1.9GB"},
        {1024, "Free on C:     1.0GB"},   {0, "Free on C:     0.0MB"},    {512000.5, "Free on C:   500.0GB"},
        {1126.4, "Free on C:     1.1GB"}, // 1.1 GB and 102.4 MB
    };
    for (const auto& c : free)
        EXPECT_EQ(FreeSpaceLine("Free on %1:", "C", c.freeMb, kSingleByte).text, c.shown) << c.freeMb;

    const struct {
        long long neededMb;
        const char* shown;
    } needed[] = {
        {900, "Needed on C:     900 MB"},  {2560, "Needed on C:     2.5 GB"}, {0, "Needed on C:       0 MB"},
        {1023, "Needed on C:    1023 MB"}, {2047, "Needed on C:     1.9 GB"},
    };
    for (const auto& c : needed)
        EXPECT_EQ(NeededSpaceLine("Needed on %1:", "C", c.neededMb, kSingleByte).text, c.shown) << c.neededMb;
}

// The templates come from the disc: whatever they hold, only the first placeholder is filled and no
// conversion of theirs is ever run.
TEST(SpaceText, TemplatesAreNeverFormats) {
    const struct {
        const char* pattern;
        const char* shown;
        bool missing;
    } cases[] = {
        {"Drive %1 free:", "Drive D free:  1023.0MB", false},
        {"No placeholder", "No placeholderD  1023.0MB", true},
        {"%s%s%n%d %x %08.3f%%", "D%s%n%d %x %08.3f%%  1023.0MB", false},
        {"Free %", "Free D  1023.0MB", false},
        {"%", "D  1023.0MB", false},
        {"100% on %1", "100Don %1  1023.0MB", false},
        {"50%% on %1", "50D on %1  1023.0MB", false}, // "%%" is the first placeholder, no escaped percent
        {"", "D  1023.0MB", true},
    };
    for (const auto& c : cases) {
        const SpaceLine line = FreeSpaceLine(c.pattern, "D", 1023, kSingleByte);
        EXPECT_EQ(line.text, c.shown) << c.pattern;
        EXPECT_EQ(line.placeholderMissing, c.missing) << c.pattern;
    }
    // The needed line fills its template the same way.
    EXPECT_EQ(NeededSpaceLine("%d%s on %1 %", "E", 5, kSingleByte).text, "E%s on %1 %       5 MB");
    EXPECT_TRUE(NeededSpaceLine("Needed", "E", 5, kSingleByte).placeholderMissing);
    // No drive (an empty installation folder): the placeholder simply goes.
    EXPECT_EQ(NeededSpaceLine("On %1:", "", 5, kSingleByte).text, "On :       5 MB");
}

TEST(SpaceText, DoubleByteCharacterAfterThePlaceholderGoesWhole) {
    // "%" followed by a two-byte character: both bytes are the placeholder's, no half character stays.
    EXPECT_EQ(FreeSpaceLine("\x83\x68%\x83\x89", "C", 10, kCodePage932).text, "\x83\x68"
                                                                              "C    10.0MB");
}

TEST(DescriptionBoxLook, ColoursFromLowBytesAndTheCornerSize) {
    const DescriptionBoxLook look =
        ParseDescriptionBoxLook("40,40,40,255,250,228,214,178,92,16,12", kSingleByte);
    EXPECT_EQ(look.textColour, 0x282828u);
    EXPECT_EQ(look.fillColour, 0xE4FAFFu);
    EXPECT_EQ(look.borderColour, 0x5CB2D6u);
    EXPECT_EQ(look.cornerWidth, 16);
    EXPECT_EQ(look.cornerHeight, 12);

    const DescriptionBoxLook wrapped =
        ParseDescriptionBoxLook("257,0,1,0,0,0,0,0,0, 20,8 and more", kSingleByte);
    EXPECT_EQ(wrapped.textColour, 0x010001u);
    EXPECT_EQ(wrapped.cornerWidth, 20);
    EXPECT_EQ(wrapped.cornerHeight, 8);

    const DescriptionBoxLook missing = ParseDescriptionBoxLook("1,2,3", kSingleByte);
    EXPECT_EQ(missing.textColour, 0x030201u);
    EXPECT_EQ(missing.fillColour, 0u);
    EXPECT_EQ(missing.cornerHeight, 0);
}

} // namespace
