// The two halves of a configuration text split at its first comma, the way every screen reads them:
// before the comma the part is empty when the text has no comma; after it the part is the whole text.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

std::string TextBeforeFirstComma(const std::string& text, const LeadByteTable& lead);
std::string TextAfterFirstComma(const std::string& text, const LeadByteTable& lead);
