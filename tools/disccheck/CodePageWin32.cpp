// The Windows build's conversions: the platform's own, with the flags the profile calls use.
#include "tools/disccheck/CodePage.h"

#include <windows.h>

#include <vector>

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

std::string CodePageToUtf8(const std::string& text, int codePage) {
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::vector<wchar_t> wide(wideSize);
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), wideSize);
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, out.data(), size, nullptr, nullptr);
    return out;
}
