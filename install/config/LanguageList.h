// The main menu's language list: its items, its selection, whether it is shown, and when a changed
// selection switches the language.
#pragma once

#include "install/config/IniStore.h"

#include <optional>
#include <string>
#include <vector>

struct LanguageItem {
    std::string name; // Language.ini [LANGUAGE] {code}: the language's name in the current language
    int code;         // the item's data
};

// One item per AP.INI [LANGUAGE] key except DEFAULT, in key order.
std::vector<LanguageItem> LanguageListItems(const IniSection& apLanguages, const IniStore& languageStore);

// Index of the item of the current language, -1 when it has none.
int SelectedLanguageItem(const std::vector<LanguageItem>& items, const std::string& languageCode);

// Shown only when AP.INI offers at least two languages besides DEFAULT.
bool ShowsLanguageList(const IniSection& apLanguages);

// The code to switch to when the selected item's data names another language than the current one.
std::optional<std::string> LanguageSwitchTarget(int itemData, const std::string& languageCode);
