#include "td32/definitions/ProgramCommandLine.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* program;
    const char* arguments;
    bool namesFile; // the whole program text names an existing file
    const char* expected;
};

// Only a text that is one existing file's path is quoted; a text with arguments of its own, a
// quoted one or one that names no file is a command line as written.
TEST(ProgramCommandLine, QuotesOnlyATextThatNamesAFileAsAWhole) {
    const LineCase cases[] = {
        {"C:\\Tools\\a.exe", "K\\P", true, "C:\\Tools\\a.exe K\\P"},
        {"C:\\Program Files\\A\\b.exe", "x y", true, "\"C:\\Program Files\\A\\b.exe\" x y"},
        {"C:\\My Apps\\b.exe", "", true, "\"C:\\My Apps\\b.exe\""},
        {"C:\\X\\x.exe /scan", "K\\P", false, "C:\\X\\x.exe /scan K\\P"},
        {"\"C:\\Program Files\\b.exe\" /scan", "K", false, "\"C:\\Program Files\\b.exe\" /scan K"},
        {"\"C:\\Program Files\\b.exe\"", "", false, "\"C:\\Program Files\\b.exe\""},
        {"C:\\Program Files\\Gone\\b.exe", "K", false, "C:\\Program Files\\Gone\\b.exe K"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ProgramCommandLine(c.program, c.arguments, c.namesFile), c.expected) << c.program;
    }
}

} // namespace
