// Decimal numbers in text, without the C library's formatter (its floating-point part alone is a
// large share of the installer's size).
#pragma once

#include <string>

// Reads a number the way the C library's atoi does (leading blanks, an optional sign, digits up to
// the first non-digit, 0 when no digit follows), limited to the int range instead of overflowing.
int ReadDecimal(const std::string& text, size_t begin = 0, size_t end = std::string::npos);

// Writes a number as printf's "%.Nd" does for N of 1 and more: a minus sign, then at least minDigits
// digits.
std::string DecimalDigits(long long value, int minDigits = 1);

// Writes the tenths as printf's "%.1f" writes tenths / 10.0.
std::string DecimalTenths(long long tenths);
