// Reading a decimal number the way the C library's atoi does (leading blanks, an optional sign,
// digits up to the first non-digit, 0 when no digit follows), limited to the int range instead of
// overflowing.
#pragma once

#include <string>

int ReadDecimal(const std::string& text, size_t begin = 0, size_t end = std::string::npos);
