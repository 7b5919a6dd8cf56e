#include "td32/buttons/ButtonSettings.h"

uint8_t EffectivePaperSize(uint8_t recorded, uint32_t defaultPaperSize) {
    return recorded != 0 ? recorded : static_cast<uint8_t>(defaultPaperSize & 0xFF);
}

void DecodeButtonSettings(const uint8_t* record, ButtonSetting (&settings)[ButtonSettingCount]) {
    // Brightness is signed: -10 is stored as the 32-bit pattern of -10.
    const int32_t brightness = static_cast<int8_t>(record[4]);
    const ButtonSetting decoded[ButtonSettingCount] = {
        {"Button ID", record[0]},
        {"Copies", record[1]},
        {"Zoom", static_cast<uint32_t>(record[2] | record[3] << 8)},
        {"Brightness", static_cast<uint32_t>(brightness)},
        {"Quality", record[5]},
        {"Paper Size", record[6]},
        {"Auto Background Control", record[7]},
        {"Paper Type", record[8]},
        {"Color Table", record[9]},
    };
    for (size_t i = 0; i < ButtonSettingCount; ++i) {
        settings[i] = decoded[i];
    }
}
