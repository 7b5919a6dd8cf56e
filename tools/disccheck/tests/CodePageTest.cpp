// The code page conversions of both builds on the same table: the platform's own calls under Wine,
// iconv natively. A text must come through whole, its last character and the one after a broken
// one included.
#include "tools/disccheck/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, TextsComeThroughWhole) {
    const struct {
        const char* bytes;
        int codePage;
        const char* utf8;
    } kToUtf8[] = {
        {"Abc", 1258, "Abc"}, // a code page with combining marks keeps no last letter
        {"Fran\xE7"
         "ais",
         1252,
         "Fran\xC3\xA7"
         "ais"},
        {"\x82\xA0", 932, "\xE3\x81\x82"},
        {"\xC4\xF3", 1251, "\xD0\x94\xD1\x83"},
    };
    for (const auto& c : kToUtf8)
        EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.utf8) << c.bytes << " in " << c.codePage;

    const struct {
        std::u16string text;
        int codePage;
        const char* bytes;
        bool lossy;
    } kFromUtf16[] = {
        {u"Abc", 1258, "Abc", false},
        {u"caf\u00E9", 1258, "caf\xE9", false},
        {u"\xD800"
         u"A",
         1252, "?A", true}, // a high surrogate alone keeps the character after it
        {u"a\xDC00"
         u"b",
         1252, "a?b", true},
        {u"\u3042", 932, "\x82\xA0", false},
    };
    for (const auto& c : kFromUtf16) {
        bool lossy = false;
        EXPECT_EQ(Utf16ToCodePage(c.text, c.codePage, lossy), c.bytes) << c.bytes << " in " << c.codePage;
        EXPECT_EQ(lossy, c.lossy) << c.bytes;
    }
}
