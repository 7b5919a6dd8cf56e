// The lead-byte ranges of code page 932 (Japanese Shift-JIS), as the platform reports them.
#pragma once

#include "install/config/LeadBytes.h"

inline LeadByteTable CodePage932() {
    return LeadByteTable::FromRanges({{0x81, 0x9F}, {0xE0, 0xFC}});
}

// Double-byte characters of code page 932 whose trail byte is also an ASCII character.
#define SJIS_HYO "\x95\x5c" // trail byte '\'
#define SJIS_DI "\x83\x61"  // trail byte 'a'
#define SJIS_HO "\x83\x7a"  // trail byte 'z'
#define SJIS_A "\x83\x41"   // what SJIS_DI would become if its trail byte were upper-cased
#define SJIS_HALF_A "\xb1"  // a single-byte (half-width) katakana above the first lead byte
