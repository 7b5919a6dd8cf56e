#include "install/config/CommaParts.h"

#include <gtest/gtest.h>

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
