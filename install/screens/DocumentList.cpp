#include "install/screens/DocumentList.h"

#include "install/config/CommaParts.h"
#include "install/config/Macros.h"
#include "install/config/MultiByteText.h"

namespace {

DocumentEntry ReadEntry(const IniStore& language, const std::string& key) {
    const std::string* stored = language.Find("DOCUMENT", key);
    std::string entry = stored ? *stored : std::string();
    TrimBlanks(entry);
    return {TextBeforeFirstComma(entry, language.LeadBytes()),
            TextAfterFirstComma(entry, language.LeadBytes())};
}

} // namespace

std::vector<DocumentEntry> DocumentEntries(const IniStore& language, const std::string& listKey) {
    const std::string* stored = language.Find("DOCUMENT", listKey);
    const std::string list = stored ? *stored : std::string();
    std::vector<DocumentEntry> entries;
    size_t at = 0;
    do {
        size_t comma = FindInText(list, ',', at, language.LeadBytes());
        if (comma == std::string::npos)
            comma = list.size();
        entries.push_back(ReadEntry(language, list.substr(at, comma - at)));
        at = comma + 1;
    } while (at < list.size());
    return entries;
}
