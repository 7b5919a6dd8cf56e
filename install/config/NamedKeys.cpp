#include "install/config/NamedKeys.h"

#include "install/config/MultiByteText.h"

bool SameName(const std::string& a, const std::string& b, const LeadByteTable& lead, const CaseFold& fold) {
    if (UpperCase(a, lead) == UpperCase(b, lead))
        return true;
    return fold && fold(a) == fold(b);
}

const std::string* KeyNamed(const IniStore& store, const std::string& section, const std::string& name,
                            const CaseFold& fold) {
    const auto keys = store.Sections().find(section);
    if (keys == store.Sections().end())
        return nullptr;
    const auto exact = keys->second.find(UpperCase(name, store.LeadBytes()));
    if (exact != keys->second.end())
        return &exact->first;
    if (!fold)
        return nullptr;
    const std::u16string folded = fold(name);
    for (const auto& [key, value] : keys->second)
        if (fold(key) == folded)
            return &key;
    return nullptr;
}
