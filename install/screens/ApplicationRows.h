// The application rows of a selection screen as Language.ini writes them: the names of an install
// type's OPTION list, and each row's label (with, in the custom list, the flag before it).
#pragma once

#include "install/config/LeadBytes.h"

#include <string>
#include <vector>

// The names between the commas, trimmed of blanks and tabs; an empty name (two commas in a row, a
// comma at either end) names nothing.
std::vector<std::string> ApplicationNames(const std::string& list, const LeadByteTable& lead);

struct ApplicationRowText {
    bool hasFlag = false; // the custom list's one-character first part
    int flag = 0;         // 1: the row is required
    std::string label;    // the part before the next comma; empty without one
};

// text: the row's Language.ini value with its style prefix taken off.
ApplicationRowText ReadApplicationRowText(const std::string& text, bool customList,
                                          const LeadByteTable& lead);
