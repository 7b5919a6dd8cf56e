// The locale under which Wine runs a program as on a Windows of that language: its user language
// and its ANSI code page (a Japanese Language.ini reads right only in code page 932).
#pragma once

#include <string>

// "ja_JP.UTF-8" for 1041; empty for a language without a known locale.
std::string LocaleOfLanguage(int languageId);
