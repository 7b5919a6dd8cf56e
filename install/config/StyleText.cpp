#include "install/config/StyleText.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/MultiByteText.h"

namespace {

// Reads the number at pos up to the next comma (or the end) and moves pos past that comma; at the
// end of the value it stays there, so later numbers read as 0.
int NextNumber(const std::string& value, size_t& pos, const LeadByteTable& lead) {
    size_t comma = FindInText(value, ',', pos, lead);
    size_t end = comma == std::string::npos ? value.size() : comma;
    int number = ReadDecimal(value, pos, end);
    pos = comma == std::string::npos ? value.size() : comma + 1;
    return number;
}

} // namespace

std::array<StateLook, 4> ParseStyleValue(const std::string& value, const LeadByteTable& lead) {
    std::array<StateLook, 4> looks;
    size_t pos = 0;
    for (StateLook& look : looks) {
        look.flags = NextNumber(value, pos, lead);
        uint32_t red = static_cast<uint8_t>(NextNumber(value, pos, lead));
        uint32_t green = static_cast<uint8_t>(NextNumber(value, pos, lead));
        uint32_t blue = static_cast<uint8_t>(NextNumber(value, pos, lead));
        look.colour = red + 256 * green + 65536 * blue;
    }
    return looks;
}

StyledText SplitStylePrefix(const std::string& text, const LeadByteTable& lead) {
    StyledText styled;
    size_t dollar = FindInText(text, '$', 0, lead);
    if (dollar == std::string::npos) {
        styled.text = text;
        return styled;
    }
    styled.hasPrefix = true;
    styled.styleNumber = ReadDecimal(text, dollar + 1, dollar + 3);
    styled.text = TextAfterFirstComma(text, lead);
    return styled;
}
