// The look of the selection screen's rounded description box, Language.ini [type] DESCRIPTION WINDOW:
// eleven numbers, the text, fill and border colours (red, green, blue each) and the corner size.
#pragma once

#include "install/config/LeadBytes.h"

#include <cstdint>
#include <string>

struct DescriptionBoxLook {
    uint32_t textColour = 0; // red | green << 8 | blue << 16, as a COLORREF
    uint32_t fillColour = 0;
    uint32_t borderColour = 0;
    int cornerWidth = 0;
    int cornerHeight = 0;
};

// Numbers the value does not give read as 0; each colour takes the low bytes of its three numbers.
DescriptionBoxLook ParseDescriptionBoxLook(const std::string& value, const LeadByteTable& lead);
