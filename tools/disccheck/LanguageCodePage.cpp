#include "tools/disccheck/LanguageCodePage.h"

LeadByteTable LeadBytesOfLanguage(int languageId) {
    switch (languageId & 0x3FF) {
    case 0x11: // Japanese: code page 932
        return LeadByteTable::FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});
    case 0x04: // Chinese: 936 and 950
    case 0x12: // Korean: 949
        return LeadByteTable::FromRanges({{0x81, 0xFE}});
    default:
        return LeadByteTable();
    }
}
