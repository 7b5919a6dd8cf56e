#include "td32/buttons/ButtonSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
