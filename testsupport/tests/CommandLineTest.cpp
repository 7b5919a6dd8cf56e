#include "testsupport/CommandLine.h"

#include <gtest/gtest.h>

using testsupport::commandLine;
using testsupport::quoteArgument;

TEST(CommandLine, QuotesOnlyWhereTheArgumentWouldOtherwiseSplitOrChange) {
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"plain", "plain"},
        {"C:\\Program Files\\app.exe", "\"C:\\Program Files\\app.exe\""},
        {"", "\"\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir with space\\",
         "\"C:\\dir with space\\\\\""},     // trailing backslash must not escape the quote
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""}, // backslashes before a quote are doubled
        {"C:\\no\\space", "C:\\no\\space"}, // backslashes elsewhere stay as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteArgument(c.argument), c.quoted) << c.argument;
}

TEST(CommandLine, JoinsQuotedArguments) {
    EXPECT_EQ(commandLine({"C:\\My Apps\\a.exe", "--box", "two words"}),
              "\"C:\\My Apps\\a.exe\" --box \"two words\"");
    EXPECT_EQ(commandLine({}), "");
}
