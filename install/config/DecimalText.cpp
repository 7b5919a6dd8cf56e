#include "install/config/DecimalText.h"

#include <climits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

int ReadDecimal(const std::string& text, size_t begin, size_t end) {
    if (end > text.size())
        end = text.size();
    size_t pos = begin;
    while (pos < end && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    for (; pos < end && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string DecimalDigits(long long value, int minDigits) {
    // Through the unsigned magnitude, so that the most negative value has one too.
    unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value) : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string DecimalTenths(long long tenths) {
    const std::string sign = tenths < 0 ? "-" : "";
    const unsigned long long magnitude = tenths < 0 ? 0 - static_cast<unsigned long long>(tenths) : tenths;
    return sign + DecimalDigits(static_cast<long long>(magnitude / 10)) + "." +
           static_cast<char>('0' + magnitude % 10);
}
