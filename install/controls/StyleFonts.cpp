#include "install/controls/StyleFonts.h"

#include <cstring>
#include <map>
#include <string>

HFONT StyleFont(const LOGFONTA& look) {
    static std::map<std::string, HFONT> fonts;
    LOGFONTA key = look;
    const size_t nameLength = strnlen(key.lfFaceName, LF_FACESIZE);
    std::memset(key.lfFaceName + nameLength, 0, LF_FACESIZE - nameLength);
    const std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);
    auto found = fonts.find(bytes);
    if (found == fonts.end())
        found = fonts.emplace(bytes, CreateFontIndirectA(&key)).first;
    return found->second;
}
