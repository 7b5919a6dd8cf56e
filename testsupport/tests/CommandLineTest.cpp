#include "testsupport/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>

using testsupport::commandLine;
using testsupport::quoteArgument;
using testsupport::quoteForShell;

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

TEST(CommandLine, ShellWordsCannotEndTheirQuotes) {
    EXPECT_EQ(quoteForShell("plain"), "'plain'");
    EXPECT_EQ(quoteForShell(""), "''");
    EXPECT_EQ(quoteForShell("it's; rm -rf $HOME `x`"), "'it'\\''s; rm -rf $HOME `x`'");
}

TEST(CommandLine, ShellReadsQuotedWordsBackUnchanged) {
    // The real shell is the judge: it must print each word exactly as given.
    for (const std::string word : {"two words", "it's", "'", "$(echo no)", "a\\b\"c", "-n"}) {
        const std::string command = "/bin/sh -c 'printf %s \"$1\"' sh " + quoteForShell(word);
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[256] = "";
        const std::size_t read = fread(buffer, 1, sizeof buffer, pipe);
        pclose(pipe);
        EXPECT_EQ(std::string(buffer, read), word);
    }
}
