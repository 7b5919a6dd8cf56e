#include "install/config/LanguageCodes.h"

#include "install/config/MultiByteText.h"

#include <cstdio>

std::string LanguageCodeText(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4d", id);
    return text;
}

int ProbeLanguage(int userLanguage, const std::function<bool(const std::string& code)>& discKnows) {
    if (discKnows(LanguageCodeText(userLanguage)))
        return userLanguage;
    for (int high = 0; high < 255; ++high) {
        int candidate = (high << 8) | (userLanguage & 0xFF);
        if (discKnows(LanguageCodeText(candidate)))
            return candidate;
    }
    return userLanguage;
}

std::string LanguageFolderName(const std::string& languageValue, const LeadByteTable& lead) {
    size_t comma = FindInText(languageValue, ',', 0, lead);
    return comma == std::string::npos ? std::string() : languageValue.substr(0, comma);
}

std::string LanguageSecondValue(const std::string& languageValue, const LeadByteTable& lead) {
    size_t comma = FindInText(languageValue, ',', 0, lead);
    return comma == std::string::npos ? languageValue : languageValue.substr(comma + 1);
}
