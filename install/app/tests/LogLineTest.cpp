#include "install/app/LogLine.h"

#include <gtest/gtest.h>

// Support reads the log line by line: a text with line breaks (Language.ini's \n) stays on its line.
TEST(LogLine, OneTimestampedLinePerEvent) {
    const LogTime time{2027, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(LogLine(time, "run: Setup.exe"), "2027-01-02 03:04:05.006 run: Setup.exe\r\n");
    EXPECT_EQ(LogLine(time, "prompt: Insert disc 2\r\nand click OK"),
              "2027-01-02 03:04:05.006 prompt: Insert disc 2\\nand click OK\r\n");
}
