// The text side of text styles: a Model.ini [COLOR] value read into four looks, and the style
// prefix ("$" + two-digit style number + ",") of a display text.
#pragma once

#include "install/config/LeadBytes.h"

#include <array>
#include <cstdint>
#include <string>

enum StyleFlag { kStyleHeavy = 1, kStyleItalic = 2, kStyleUnderline = 4 };

struct StateLook {
    int flags = 0;       // StyleFlag bits
    uint32_t colour = 0; // red + 256 * green + 65536 * blue, as a COLORREF
};

// One look per control state: four groups of flags, red, green and blue. Numbers that the value
// does not give read as 0.
std::array<StateLook, 4> ParseStyleValue(const std::string& value, const LeadByteTable& lead);

struct StyledText {
    bool hasPrefix = false;
    int styleNumber = 0; // 0 without a prefix
    std::string text;    // the text after the first comma when it has a prefix, else the whole text
};

StyledText SplitStylePrefix(const std::string& text, const LeadByteTable& lead);
