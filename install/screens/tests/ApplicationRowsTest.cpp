#include "install/screens/ApplicationRows.h"

#include <gtest/gtest.h>

TEST(ApplicationRows, NamesAreTrimmedAndATrailingCommaAddsNone) {
    EXPECT_EQ(ApplicationNames("PHOTODESK, DOCUSCAN ,\tTRIGDESK,", LeadByteTable()),
              (std::vector<std::string>{"PHOTODESK", "DOCUSCAN", "TRIGDESK"}));
    EXPECT_TRUE(ApplicationNames("", LeadByteTable()).empty());
    // Empty names name nothing, wherever they stand.
    EXPECT_EQ(ApplicationNames(",APP,, ,\tSCAN", LeadByteTable()), (std::vector<std::string>{"APP", "SCAN"}));
}

TEST(ApplicationRows, OnlyTheCustomListReadsAOneCharacterFlag) {
    const LeadByteTable sjis = LeadByteTable::FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});
    const struct {
        const char* text;
        bool custom;
        bool hasFlag;
        int flag;
        const char* label;
    } cases[] = {
        {"1,Trigdesk,Always installed.", true, true, 1, "Trigdesk"},
        {"0,PhotoDesk 5,Edit photos.", true, true, 0, "PhotoDesk 5"},
        {"PhotoDesk 5,Edit photos.", true, false, 0, "PhotoDesk 5"},
        {"X,Edit photos.", true, true, 0, ""},           // a one-letter label is taken for the flag
        {"\x83\x41,Label,Text", true, true, 0, "Label"}, // one double-byte character is one character
        {"1,Trigdesk,Text", false, false, 0, "1"},
        {"No comma", false, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ApplicationRowText row = ReadApplicationRowText(c.text, c.custom, sjis);
        EXPECT_EQ(row.hasFlag, c.hasFlag);
        EXPECT_EQ(row.flag, c.flag);
        EXPECT_EQ(row.label, c.label);
    }
}
