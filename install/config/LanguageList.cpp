#include "install/config/LanguageList.h"

#include "install/config/DecimalText.h"
#include "install/config/LanguageCodes.h"
#include "install/config/MultiByteText.h"

std::vector<LanguageItem> LanguageListItems(const IniSection& apLanguages, const IniStore& languageStore) {
    std::vector<LanguageItem> items;
    for (const auto& entry : apLanguages) {
        if (UpperCase(entry.first, languageStore.LeadBytes()) == "DEFAULT")
            continue;
        const std::string* name = languageStore.Find("LANGUAGE", entry.first);
        items.push_back({name ? *name : std::string(), ReadDecimal(entry.first)});
    }
    return items;
}

int SelectedLanguageItem(const std::vector<LanguageItem>& items, const std::string& languageCode) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (LanguageCodeText(items[i].code) == languageCode)
            return static_cast<int>(i);
    }
    return -1;
}

bool ShowsLanguageList(const IniSection& apLanguages) {
    return apLanguages.size() >= 3;
}

std::optional<std::string> LanguageSwitchTarget(int itemData, const std::string& languageCode) {
    std::string code = LanguageCodeText(itemData);
    if (code == languageCode)
        return std::nullopt;
    return code;
}
