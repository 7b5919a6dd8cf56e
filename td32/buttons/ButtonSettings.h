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

// The nine values of a button record (16 bytes as the driver fills them), in the order they are
// written. A paper size of 0 is replaced by the low byte of `defaultPaperSize`.
void DecodeButtonSettings(const uint8_t* record, uint32_t defaultPaperSize,
                          ButtonSetting (&settings)[ButtonSettingCount]);
