// The ANSI code pages in which the installer reads a disc's texts, and the platform's conversions
// between them and UTF-16: MultiByteToWideChar and WideCharToMultiByte on Windows, as the profile
// calls use them, and iconv's tables of the same code pages in the native build.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>
#include <string_view>

// The ANSI code page of a Windows that runs in the language (1252 for any it does not know).
int CodePageOfLanguage(int languageId);
LeadByteTable LeadBytesOfCodePage(int codePage);
bool IsDoubleByteCodePage(int codePage);
// Whether the byte can follow a lead byte in the double-byte code page.
bool IsTrailByte(int codePage, unsigned char byte);

// UTF-16 text in the code page; a character it lacks becomes "?" and sets lossy.
std::string Utf16ToCodePage(const std::u16string& text, int codePage, bool& lossy);
// The code page's text as UTF-8; a byte sequence the code page does not define becomes U+FFFD.
std::string CodePageToUtf8(const std::string& text, int codePage);
// The same as UTF-16; kUtf8CodePage reads UTF-8 (the native build's file names).
constexpr int kUtf8CodePage = 65001;
std::u16string CodePageToUtf16(const std::string& text, int codePage);
// A name in upper case as Windows' file systems fold names to compare them: each UTF-16 unit by
// Unicode's simple upper-case mapping.
std::u16string FileSystemUpperCase(std::u16string name);
// The length of the well-formed UTF-8 sequence at the position (shortest form, no surrogates,
// nothing past U+10FFFF; 1 for a seven-bit byte); 0 when there is none.
size_t Utf8SequenceLength(std::string_view text, size_t at);
