// The fonts of the text styles, made once per distinct look instead of at every paint.
#pragma once

#include <windows.h>

#include <string>

// The font for the look, made at its first request and kept for the life of the process; equal
// looks (whatever follows the face name's terminator) give the same font.
HFONT StyleFont(const LOGFONTA& look);

// The bytes that tell looks apart, as the font cache compares them.
std::string LookKey(const LOGFONTA& look);
