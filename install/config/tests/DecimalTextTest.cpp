// The installer writes its numbers without the C library's formatter; what it writes must be what
// that formatter wrote before, since texts on the screens and lines in the log depend on it.
#include "install/config/DecimalText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

std::string Printed(const char* format, long long value, int precision) {
    char text[64];
    std::snprintf(text, sizeof text, format, precision, value);
    return text;
}

std::string PrintedTenths(long long tenths) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
    return text;
}

} // namespace

TEST(DecimalText, DigitsAreWhatPrintfWritesWithAPrecision) {
    for (long long value : {0LL, 1LL, 9LL, 10LL, 99LL, 123LL, 1033LL, 99999LL, -1LL, -9LL, -10LL, -1033LL,
                            2147483647LL, -2147483648LL, LLONG_MAX, LLONG_MIN})
        for (int digits : {1, 2, 3, 4, 6}) {
            SCOPED_TRACE(testing::Message() << value << " in " << digits);
            EXPECT_EQ(Printed("%.*lld", value, digits), DecimalDigits(value, digits));
        }
}

TEST(DecimalText, TenthsAreWhatPrintfWritesForTheirQuotient) {
    for (long long tenths = -25; tenths <= 25; ++tenths)
        EXPECT_EQ(PrintedTenths(tenths), DecimalTenths(tenths)) << tenths;
    for (long long tenths : {99LL, 100LL, 1009LL, 10240LL, 123456789LL, 9999999999LL})
        EXPECT_EQ(PrintedTenths(tenths), DecimalTenths(tenths)) << tenths;
}
