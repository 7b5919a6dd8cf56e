#include "install/config/TextStyles.h"

#include "install/config/StyleText.h"
#include "install/config/Stores.h"

#include <algorithm>

std::map<int, StyleBlock> TextStyles;
LOGFONTA DialogFont = {};

namespace {

TextStyle StyleOf(const StateLook& look) {
    TextStyle style = {DialogFont, look.colour};
    if (look.flags & kStyleHeavy)
        style.font.lfWeight = 900;
    if (look.flags & kStyleItalic)
        style.font.lfItalic = TRUE;
    if (look.flags & kStyleUnderline)
        style.font.lfUnderline = TRUE;
    return style;
}

} // namespace

void BuildTextStyles() {
    TextStyles.clear();
    StyleBlock plain;
    plain.fill(StyleOf(StateLook()));
    TextStyles[0] = plain;
    int number = 1;
    for (const auto& entry : ModelStore.Section("COLOR")) {
        auto looks = ParseStyleValue(entry.second, AnsiLeadBytes());
        StyleBlock block;
        std::transform(looks.begin(), looks.end(), block.begin(), StyleOf);
        TextStyles[number++] = block;
    }
}

bool CopyTextStyle(int styleNumber, TextStyle* styles) {
    auto found = TextStyles.find(styleNumber);
    if (found == TextStyles.end())
        return false;
    std::copy(found->second.begin(), found->second.end(), styles);
    return true;
}

std::string StyleText(const std::string& text, TextStyle* styles) {
    if (text.empty())
        return text;
    StyledText styled = SplitStylePrefix(text, AnsiLeadBytes());
    CopyTextStyle(styled.styleNumber, styles);
    return styled.text;
}
