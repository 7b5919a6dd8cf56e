#include "td32/buttons/ButtonSettings.h"
#include "td32/buttons/ProgramCommandLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct LineCase {
    const char* program;
    const char* keyPath;
    bool appendKeyPath;
    const char* expected;
};

TEST(BuildLaunchCommandLine, QuotesProgramsWithSpacesAndKeepsTheKeyPathAsStored) {
    const LineCase cases[] = {
        {"C:\\Tools\\copy.exe", "Software\\S\\Trigdesk\\Application Definition\\Copy", true,
         "C:\\Tools\\copy.exe Software\\S\\Trigdesk\\Application Definition\\Copy"},
        {"C:\\Program Files\\Scan\\scan.exe", "Software\\K", true,
         "\"C:\\Program Files\\Scan\\scan.exe\" Software\\K"},
        {"C:\\Program\tFiles\\x.exe", "", true, "\"C:\\Program\tFiles\\x.exe\""},
        {"\"C:\\Program Files\\Scan\\scan.exe\"", "K", true, "\"C:\\Program Files\\Scan\\scan.exe\" K"},
        {"C:\\Program Files\\Scan\\scan.exe", "Software\\K", false, "\"C:\\Program Files\\Scan\\scan.exe\""},
        {"C:\\Tools\\copy.exe", "", true, "C:\\Tools\\copy.exe"},
        // A replacer's arguments: the command line text and " /G", never re-split or quoted.
        {"C:\\R\\r.exe", "-a \"b c\" /G", true, "C:\\R\\r.exe -a \"b c\" /G"},
        {"C:\\R\\r.exe", " /G", true, "C:\\R\\r.exe  /G"},
    };
    for (const LineCase& c : cases) {
        char line[CommandLineCapacity] = "stale";
        ASSERT_TRUE(BuildLaunchCommandLine(c.program, c.keyPath, c.appendKeyPath, line, sizeof line))
            << c.program;
        EXPECT_STREQ(line, c.expected);
    }
}

TEST(BuildCommandLine, PropertyProgramAlwaysGetsTheKeyPath) {
    char line[CommandLineCapacity];
    ASSERT_TRUE(BuildCommandLine("C:\\Program Files\\P\\prop.exe", "", line, sizeof line));
    EXPECT_STREQ(line, "\"C:\\Program Files\\P\\prop.exe\" ");
}

TEST(BuildCommandLine, LongestTextsFitAndOneMoreCharacterIsRejected) {
    const std::string program = "C:\\" + std::string(250, 'p') + " x.exe"; // 259 characters
    const std::string keyPath(259, 'k');
    char line[CommandLineCapacity];
    ASSERT_TRUE(BuildCommandLine(program.c_str(), keyPath.c_str(), line, sizeof line));
    EXPECT_EQ(std::strlen(line), 259u + 2 + 1 + 259);

    // Exactly full (text and terminator fill the buffer) fits; one byte less does not.
    char small[9];
    EXPECT_TRUE(BuildCommandLine("a b", "cd", small, sizeof small)); // 8 characters and the terminator
    EXPECT_STREQ(small, "\"a b\" cd");
    EXPECT_FALSE(BuildCommandLine("a b", "cde", small, sizeof small));
    EXPECT_STREQ(small, "") << "a rejected line leaves nothing to start";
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

uint32_t Setting(const ButtonSetting (&settings)[ButtonSettingCount], const char* name) {
    for (const ButtonSetting& s : settings) {
        if (std::strcmp(s.name, name) == 0) {
            return s.value;
        }
    }
    ADD_FAILURE() << name;
    return 0;
}

TEST(DecodeButtonSettings, EveryFieldInItsPlace) {
    const uint8_t record[ButtonRecordSize] = {5, 2,  0x2C, 0x01, 0xF6, 7,    3,    1,
                                              9, 11, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ButtonSetting settings[ButtonSettingCount];
    DecodeButtonSettings(record, 4, settings);
    const char* order[] = {
        "Button ID",  "Copies",     "Zoom", "Brightness", "Quality", "Paper Size", "Auto Background Control",
        "Paper Type", "Color Table"};
    const uint32_t values[] = {5, 2, 300, 0xFFFFFFF6u, 7, 3, 1, 9, 11};
    for (size_t i = 0; i < ButtonSettingCount; ++i) {
        EXPECT_STREQ(settings[i].name, order[i]);
        EXPECT_EQ(settings[i].value, values[i]) << order[i];
    }
}

TEST(DecodeButtonSettings, PaperSizeZeroTakesTheLowByteOfTheDefault) {
    uint8_t record[ButtonRecordSize] = {1, 2, 100, 0, static_cast<uint8_t>(-10)};
    ButtonSetting settings[ButtonSettingCount];
    DecodeButtonSettings(record, 0x0204, settings);
    EXPECT_EQ(Setting(settings, "Paper Size"), 4u);
    EXPECT_EQ(Setting(settings, "Brightness"), static_cast<uint32_t>(-10));
    DecodeButtonSettings(record, 0, settings);
    EXPECT_EQ(Setting(settings, "Paper Size"), 0u) << "no default stored";
    record[6] = 8;
    DecodeButtonSettings(record, 4, settings);
    EXPECT_EQ(Setting(settings, "Paper Size"), 8u) << "a size of its own is kept";
}

} // namespace
