// Searching, replacing, upper-casing and ordering of ANSI text, one character at a time, so that the
// trail byte of a double-byte character is never taken for a character of its own.
//
// Positions are byte offsets; a position passed in must be the start of a character.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

// Bytes taken by the character at pos (1 or 2; 1 for a lead byte with nothing after it).
size_t CharLength(const std::string& text, size_t pos, const LeadByteTable& lead);

// First occurrence of what that starts at a character at or after from; npos when there is none.
size_t FindInText(const std::string& text, const std::string& what, size_t from, const LeadByteTable& lead);
size_t FindInText(const std::string& text, char what, size_t from, const LeadByteTable& lead);

// Start of the last character of [begin, end); end when the range is empty.
size_t LastCharStart(const std::string& text, size_t begin, size_t end, const LeadByteTable& lead);

// Replaces every occurrence, left to right; replacement text is not searched again.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with,
                const LeadByteTable& lead);

// Upper-cases the single-byte letters a to z; double-byte characters stay as they are.
std::string UpperCase(const std::string& text, const LeadByteTable& lead);

// Orders by character value (a double-byte character counts as lead * 256 + trail); case-sensitive.
int CompareText(const std::string& a, const std::string& b, const LeadByteTable& lead);
