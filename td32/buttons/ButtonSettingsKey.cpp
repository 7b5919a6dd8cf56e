#include "td32/buttons/ButtonSettingsKey.h"

#include "td32/buttons/ButtonSettings.h"
#include "td32/registry/RegistryValues.h"
#include "td32/registry/StoredText.h"

bool WriteButtonSettings(const char* mfpRoot, ButtonRecord& record, DWORD defaultPaperSize) {
    record.paperSize = EffectivePaperSize(record.paperSize, defaultPaperSize);
    ButtonSetting settings[ButtonSettingCount];
    DecodeButtonSettings(reinterpret_cast<const uint8_t*>(&record), settings);

    char path[MAX_PATH];
    if (!FormatBounded(path, sizeof path, "%s%s\\%s", mfpRoot, "\\MFP", "Button Information")) {
        return false;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool all = true;
    for (const ButtonSetting& setting : settings) {
        all = WriteDword(key, setting.name, setting.value) && all;
    }
    RegCloseKey(key);
    return all;
}
