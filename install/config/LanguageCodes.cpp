#include "install/config/LanguageCodes.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"

std::string LanguageCodeText(int id) {
    return DecimalDigits(id, 4);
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
    return TextBeforeFirstComma(languageValue, lead);
}

std::string LanguageSecondValue(const std::string& languageValue, const LeadByteTable& lead) {
    return TextAfterFirstComma(languageValue, lead);
}
