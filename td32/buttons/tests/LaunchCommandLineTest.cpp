#include "td32/buttons/LaunchCommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

AppDefinition Definition(const char* program, const char* keyPath, uint32_t appendKeyPath,
                         const char* property = "") {
    AppDefinition record = {};
    std::snprintf(record.program, sizeof record.program, "%s", program);
    std::snprintf(record.keyPath, sizeof record.keyPath, "%s", keyPath);
    std::snprintf(record.property, sizeof record.property, "%s", property);
    record.appendKeyPath = appendKeyPath;
    return record;
}

struct LineCase {
    const char* program;
    const char* keyPath;
    uint32_t appendKeyPath;
    const char* expected;
};

TEST(LaunchCommandLine, QuotedProgramAndTheKeyPathAsStored) {
    const LineCase cases[] = {
        {"C:\\Tools\\copy.exe", "Software\\S\\Trigdesk\\Application Definition\\Copy", 1,
         "C:\\Tools\\copy.exe Software\\S\\Trigdesk\\Application Definition\\Copy"},
        {"C:\\Program Files\\Scan\\scan.exe", "Software\\K", 1,
         "\"C:\\Program Files\\Scan\\scan.exe\" Software\\K"},
        {"C:\\Program Files\\Scan\\scan.exe", "Software\\K", 0, "\"C:\\Program Files\\Scan\\scan.exe\""},
        {"C:\\Tools\\copy.exe", "", 1, "C:\\Tools\\copy.exe"},
        // A replacer's command line text and " /G", never re-split or quoted.
        {"C:\\R\\r.exe", "-a \"b c\" /G", 1, "C:\\R\\r.exe -a \"b c\" /G"},
        {"C:\\R\\r.exe", " /G", 1, "C:\\R\\r.exe  /G"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(LaunchCommandLine(Definition(c.program, c.keyPath, c.appendKeyPath)), c.expected);
    }
}

TEST(PropertyCommandLine, AlwaysTakesTheKeyPath) {
    EXPECT_EQ(
        PropertyCommandLine(Definition("C:\\a.exe", "Software\\K", 0, "C:\\Program Files\\P\\prop.exe")),
        "\"C:\\Program Files\\P\\prop.exe\" Software\\K");
}

TEST(IsOcrProgram, LastSevenCharactersInAnyCase) {
    EXPECT_TRUE(IsOcrProgram("C:\\Apps\\OCR.EXE"));
    EXPECT_TRUE(IsOcrProgram("C:\\Apps\\simocr.exe"));
    EXPECT_TRUE(IsOcrProgram("ocr.exe"));
    EXPECT_FALSE(IsOcrProgram("cr.exe"));
    EXPECT_FALSE(IsOcrProgram("C:\\Apps\\OCR.EXE "));
    EXPECT_FALSE(IsOcrProgram("C:\\Apps\\OCRX.EXE"));
    EXPECT_FALSE(IsOcrProgram(""));
}

} // namespace
