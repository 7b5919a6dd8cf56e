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
    bool namesFile;
    const char* expected;
};

TEST(LaunchCommandLine, QuotedProgramAndTheKeyPathAsStored) {
    const LineCase cases[] = {
        {"C:\\Tools\\copy.exe", "Software\\S\\Trigdesk\\Application Definition\\Copy", 1, true,
         "C:\\Tools\\copy.exe Software\\S\\Trigdesk\\Application Definition\\Copy"},
        {"C:\\Program Files\\Scan\\scan.exe", "Software\\K", 1, true,
         "\"C:\\Program Files\\Scan\\scan.exe\" Software\\K"},
        {"C:\\Program Files\\Scan\\scan.exe", "Software\\K", 0, true,
         "\"C:\\Program Files\\Scan\\scan.exe\""},
        {"C:\\Tools\\copy.exe", "", 1, true, "C:\\Tools\\copy.exe"},
        // A "Program" text with arguments of its own (never checked as a path) stays a command line.
        {"C:\\X\\x.exe /scan", "Software\\K", 1, false, "C:\\X\\x.exe /scan Software\\K"},
        // A replacer's command line text and " /G", never re-split or quoted.
        {"C:\\R\\r.exe", "-a \"b c\" /G", 1, true, "C:\\R\\r.exe -a \"b c\" /G"},
        {"C:\\R\\r.exe", " /G", 1, true, "C:\\R\\r.exe  /G"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(LaunchCommandLine(Definition(c.program, c.keyPath, c.appendKeyPath), c.namesFile),
                  c.expected);
    }
}

TEST(PropertyCommandLine, AlwaysTakesTheKeyPath) {
    const AppDefinition record = Definition("C:\\a.exe", "Software\\K", 0, "C:\\Program Files\\P\\prop.exe");
    EXPECT_EQ(PropertyCommandLine(record, true), "\"C:\\Program Files\\P\\prop.exe\" Software\\K");
    const AppDefinition withArguments = Definition("C:\\a.exe", "Software\\K", 0, "C:\\P\\prop.exe /setup");
    EXPECT_EQ(PropertyCommandLine(withArguments, false), "C:\\P\\prop.exe /setup Software\\K");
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
