#include "td32/buttons/ButtonSettings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DecodeButtonSettings, EveryFieldInItsPlace) {
    const uint8_t record[ButtonRecordSize] = {5, 2,  0x2C, 0x01, 0xF6, 7,    3,    1,
                                              9, 11, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ButtonSetting settings[ButtonSettingCount];
    DecodeButtonSettings(record, settings);
    const char* order[] = {
        "Button ID",  "Copies",     "Zoom", "Brightness", "Quality", "Paper Size", "Auto Background Control",
        "Paper Type", "Color Table"};
    // Zoom is little-endian; brightness -10 is sign-extended.
    const uint32_t values[] = {5, 2, 300, 0xFFFFFFF6u, 7, 3, 1, 9, 11};
    for (size_t i = 0; i < ButtonSettingCount; ++i) {
        EXPECT_STREQ(settings[i].name, order[i]);
        EXPECT_EQ(settings[i].value, values[i]) << order[i];
    }
}

TEST(EffectivePaperSize, ZeroTakesTheLowByteOfTheDefault) {
    EXPECT_EQ(EffectivePaperSize(0, 0x0204), 4);
    EXPECT_EQ(EffectivePaperSize(0, 0), 0) << "no default stored";
    EXPECT_EQ(EffectivePaperSize(8, 4), 8) << "a size of its own is kept";
}

} // namespace
