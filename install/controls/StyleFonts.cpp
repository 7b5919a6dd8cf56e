#include "install/controls/StyleFonts.h"

#include <cstring>
#include <map>
#include <string>

std::string LookKey(const LOGFONTA& look) {
    LOGFONTA key = look;
    const size_t nameLength = strnlen(key.lfFaceName, LF_FACESIZE);
    std::memset(key.lfFaceName + nameLength, 0, LF_FACESIZE - nameLength);
    return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

HFONT StyleFont(const LOGFONTA& look) {
    static std::map<std::string, HFONT> fonts;
    const std::string key = LookKey(look);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.emplace(key, CreateFontIndirectA(&look)).first;
    return found->second;
}
