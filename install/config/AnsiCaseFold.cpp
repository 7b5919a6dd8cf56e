#include "install/config/AnsiCaseFold.h"

#include <windows.h>

std::u16string AnsiCaseFold(const std::string& text) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return std::u16string();
    std::u16string wide(static_cast<size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length);
    std::u16string upper(wide.size(), u'\0');
    if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, reinterpret_cast<const wchar_t*>(wide.data()), length,
                     reinterpret_cast<wchar_t*>(upper.data()), length) != length)
        return wide;
    return upper;
}
