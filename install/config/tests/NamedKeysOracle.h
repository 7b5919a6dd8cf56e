// Judges of the installer's key lookup: the profile call itself, and CompareStringOrdinal, whose
// case-blind comparison is documented as the simple upper-case mapping (Wine's profile calls fold
// ASCII only, so beyond ASCII only the second can judge here).
#pragma once

#include "install/config/AnsiCaseFold.h"
#include "install/config/IniStore.h"
#include "install/config/NamedKeys.h"

#include <windows.h>

#include <string>

inline std::string ValueNamed(const IniStore& store, const std::string& section, const std::string& name) {
    const std::string* key = KeyNamed(store, section, name, AnsiCaseFold);
    const std::string* value = key ? store.Find(section, *key) : nullptr;
    return value ? *value : "(none)";
}

inline std::string ProfileValue(const std::string& path, const char* section, const std::string& name) {
    char value[256] = {};
    GetPrivateProfileStringA(section, name.c_str(), "(none)", value, sizeof value, path.c_str());
    return value;
}

inline bool OrdinalSameIgnoringCase(const std::string& a, const std::string& b) {
    auto wide = [](const std::string& text) {
        std::wstring converted(text.size(), L'\0');
        converted.resize(
            static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                                    converted.data(), static_cast<int>(converted.size()))));
        return converted;
    };
    const std::wstring wa = wide(a), wb = wide(b);
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(),
                                static_cast<int>(wb.size()), TRUE) == CSTR_EQUAL;
}

struct NamedKeyCase {
    const char* name;    // as a list writes it
    const char* written; // the key as the file writes it
};

inline bool IsAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
