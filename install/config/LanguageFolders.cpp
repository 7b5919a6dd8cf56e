#include "install/config/Languages.h"

#include "install/app/Globals.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Stores.h"

std::string LanguageCode;

// These read AP.INI [LANGUAGE] without creating entries: an entry made up here would show in the
// main menu's language list and count towards showing it.
std::string LanguageFolderOf(const std::string& code) {
    const std::string* value = ApStore.Find("LANGUAGE", code);
    return DataFolder + (value ? LanguageFolderName(*value, AnsiLeadBytes()) : std::string()) + "\\";
}

std::string DefaultLanguageCode() {
    const std::string* value = ApStore.Find("LANGUAGE", "DEFAULT");
    return value ? *value : std::string();
}

std::string LanguageFolder() {
    return LanguageFolderOf(LanguageCode);
}

std::string DefaultLanguageFolder() {
    return LanguageFolderOf(DefaultLanguageCode());
}
