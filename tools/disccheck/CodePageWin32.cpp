// The Windows build's conversions: the platform's own, with the flags the profile calls use.
#include "tools/disccheck/CodePage.h"

#include <windows.h>

std::string Utf16ToCodePage(const std::u16string& text, int codePage, bool& lossy) {
    if (text.empty())
        return std::string();
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    BOOL usedDefault = FALSE;
    WideCharToMultiByte(codePage, 0, wide, length, out.data(), size, nullptr, &usedDefault);
    lossy = lossy || usedDefault;
    return out;
}

std::u16string CodePageToUtf16(const std::string& text, int codePage) {
    if (text.empty())
        return std::u16string();
    const int length = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::u16string wide(wideSize, u'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, reinterpret_cast<wchar_t*>(wide.data()), wideSize);
    return wide;
}

std::string CodePageToUtf8(const std::string& text, int codePage) {
    const std::u16string wide = CodePageToUtf16(text, codePage);
    if (wide.empty())
        return std::string();
    const wchar_t* units = reinterpret_cast<const wchar_t*>(wide.data());
    const int wideSize = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, units, wideSize, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, units, wideSize, out.data(), size, nullptr, nullptr);
    return out;
}

std::u16string FileSystemUpperCase(std::u16string name) {
    // The invariant locale's mapping: the file systems' own does not follow the user's language
    // (a Turkish Windows still finds "i" under "I").
    if (name.empty())
        return name;
    std::u16string upper(name.size(), u'\0');
    const int length = static_cast<int>(name.size());
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, reinterpret_cast<const wchar_t*>(name.data()), length,
                     reinterpret_cast<wchar_t*>(upper.data()), length) != length)
        return name;
    return upper;
}
