// The copy settings of a multifunction button press, as the values written for the copy program.
#pragma once

#include <cstddef>
#include <cstdint>

const size_t ButtonRecordSize = 16;
const size_t ButtonSettingCount = 9;

struct ButtonSetting {
    const char* name;
    uint32_t value;
};

// A recorded paper size of 0 means the default paper size: the low byte of the stored default.
uint8_t EffectivePaperSize(uint8_t recorded, uint32_t defaultPaperSize);

// The nine values of a button record (16 bytes as the driver fills them), in the order they are
// written.
void DecodeButtonSettings(const uint8_t* record, ButtonSetting (&settings)[ButtonSettingCount]);
