// The parts of a configuration text split at its commas, the way every screen reads them: before
// the first comma the part is empty when the text has no comma; after it the part is the whole text.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>
#include <vector>

std::string TextBeforeFirstComma(const std::string& text, const LeadByteTable& lead);
std::string TextAfterFirstComma(const std::string& text, const LeadByteTable& lead);

// The first count comma-separated fields of text: a field runs to the next comma or to the end of
// the text, fields the text lacks are empty, and whatever follows the last of them is ignored.
std::vector<std::string> CommaFields(const std::string& text, size_t count, const LeadByteTable& lead);
