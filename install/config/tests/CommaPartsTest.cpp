#include "install/config/CommaParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommaParts, SplitAtTheFirstCommaOnly) {
    struct Case {
        const char* text;
        const char* before;
        const char* after;
    } const cases[] = {
        {"Caption,Question", "Caption", "Question"},
        {"Caption,Question, more", "Caption", "Question, more"},
        {"No comma", "", "No comma"},
        {",Leading", "", "Leading"},
        {"Trailing,", "Trailing", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.before, TextBeforeFirstComma(c.text, LeadByteTable())) << c.text;
        EXPECT_EQ(c.after, TextAfterFirstComma(c.text, LeadByteTable())) << c.text;
    }
}

TEST(CommaParts, FieldsBeyondTheCountAreIgnoredAndMissingOnesAreEmpty) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* text;
        Fields fields;
    } const cases[] = {
        {"Caption,Label,Go on,Stop", {"Caption", "Label", "Go on", "Stop"}},
        {"Caption,Label,Go on,Stop,Extra", {"Caption", "Label", "Go on", "Stop"}},
        {"Caption,Label", {"Caption", "Label", "", ""}},
        {"Caption", {"Caption", "", "", ""}},
        {"Caption,Label,Go on,", {"Caption", "Label", "Go on", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaFields(c.text, 4, LeadByteTable()), c.fields) << c.text;
    EXPECT_EQ(CommaFields("Acrobat Reader", 1, LeadByteTable()), Fields{"Acrobat Reader"});
}
