#include "td32/definitions/ProgramCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramCommandLine, PathsWithSpacesAreQuotedOnce) {
    EXPECT_EQ(ProgramCommandLine("C:\\Tools\\a.exe", "K\\P"), "C:\\Tools\\a.exe K\\P");
    EXPECT_EQ(ProgramCommandLine("C:\\Program Files\\A\\b.exe", "x y"),
              "\"C:\\Program Files\\A\\b.exe\" x y");
    EXPECT_EQ(ProgramCommandLine("\"C:\\Program Files\\b.exe\"", ""), "\"C:\\Program Files\\b.exe\"");
    EXPECT_EQ(ProgramCommandLine("C:\\My Apps\\b.exe", ""), "\"C:\\My Apps\\b.exe\"");
}

} // namespace
