// The system's ANSI code page folded as the profile calls compare names (see NamedKeys.h).
#pragma once

#include <string>

// The text in UTF-16, upper-cased by the invariant locale's table: a Turkish Windows still finds
// "i" under "I", as its profile calls do.
std::u16string AnsiCaseFold(const std::string& text);
