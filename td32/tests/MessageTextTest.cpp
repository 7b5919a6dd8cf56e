#include "td32/startup/MessageText.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageText, OnlyTheFirstPercentSTakesTheArgument) {
    struct Case {
        const char* format;
        const char* argument;
        const char* text;
    };
    const Case cases[] = {
        {"Cannot start %s.", "C:\\a b\\x.exe", "Cannot start C:\\a b\\x.exe."},
        {"%s", "100%s %d", "100%s %d"}, // the argument is never read as a format
        {"%d%n %x %s", "P", "%d%n %x P"},
        {"%s and %s", "A", "A and %s"},
        {"50%% of %s", "B", "50% of B"},
        {"no place", "C", "no place"},
        {"trailing %", "D", "trailing %"},
        {"", "E", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWithText(c.format, c.argument), c.text) << c.format;
    }
}

} // namespace
