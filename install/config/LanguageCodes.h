// Language identifiers as the configuration writes them, and the start-up search for a language
// that the disc knows.
#pragma once

#include "install/config/LeadBytes.h"

#include <functional>
#include <string>

// A language identifier in decimal with at least four digits: 1033 -> "1033", 9 -> "0009".
std::string LanguageCodeText(int id);

// The user's language when the disc knows it; otherwise the first of its 255 variants (the low
// byte kept, 0 to 254 in the high byte) that it knows; otherwise the user's language again.
int ProbeLanguage(int userLanguage, const std::function<bool(const std::string& code)>& discKnows);

// The language folder's name: the text before the first comma of an AP.INI [LANGUAGE] value,
// empty when there is no comma.
std::string LanguageFolderName(const std::string& languageValue, const LeadByteTable& lead);
// The language's second value: the text after the first comma, the whole value without one.
std::string LanguageSecondValue(const std::string& languageValue, const LeadByteTable& lead);
