#include "tools/disccheck/CodePage.h"

int CodePageOfLanguage(int languageId) {
    switch (languageId & 0x3FF) { // the primary language
    case 0x11:
        return 932;
    case 0x04: // Chinese: traditional for Taiwan, Hong Kong and Macao, simplified elsewhere
        return (languageId == 0x0404 || languageId == 0x0C04 || languageId == 0x1404) ? 950 : 936;
    case 0x12:
        return 949;
    case 0x1E:
        return 874;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1B:
    case 0x1C:
    case 0x24:
        return 1250;
    case 0x1A: // Croatian and Bosnian write Latin, Serbian Cyrillic
        return (languageId == 0x0C1A || languageId == 0x1C1A) ? 1251 : 1250;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x2F:
    case 0x3F:
    case 0x40:
    case 0x44:
    case 0x50:
        return 1251;
    case 0x08:
        return 1253;
    case 0x1F:
    case 0x2C:
        return 1254;
    case 0x0D:
        return 1255;
    case 0x01:
    case 0x20:
    case 0x29:
        return 1256;
    case 0x25:
    case 0x26:
    case 0x27:
        return 1257;
    case 0x2A:
        return 1258;
    default:
        return 1252;
    }
}

LeadByteTable LeadBytesOfCodePage(int codePage) {
    switch (codePage) {
    case 932:
        return LeadByteTable::FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});
    case 936:
    case 949:
    case 950:
        return LeadByteTable::FromRanges({{0x81, 0xFE}});
    default:
        return LeadByteTable();
    }
}

bool IsDoubleByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsTrailByte(int codePage, unsigned char byte) {
    if (codePage == 932)
        return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
    if (codePage == 949)
        return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) ||
               (byte >= 0x81 && byte <= 0xFE);
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const size_t length = c < 0x80                 ? 1
                          : c >= 0xC2 && c <= 0xDF ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1 < text.size() ? at + 1 : at]);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second >= 0x90))
        return 0;
    return length;
}
