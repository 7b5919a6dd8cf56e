// The native build's conversions, through the C library's tables of the Windows code pages.
#include "tools/disccheck/CodePage.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <string>

namespace {

class Converter {
  public:
    Converter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts what it can; false when it stopped at input it cannot convert.
    bool Convert(const char*& in, size_t& inLeft, std::string& out) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        char buffer[256];
        while (inLeft > 0) {
            char* next = buffer;
            size_t outLeft = sizeof buffer;
            char* input = const_cast<char*>(in);
            const size_t result = iconv(m_cd, &input, &inLeft, &next, &outLeft);
            out.append(buffer, next - buffer);
            in = input;
            if (result == static_cast<size_t>(-1) && next == buffer)
                return false;
        }
        return true;
    }

    // What the converter still holds back: a code page with combining marks (1258) keeps the
    // last character until it knows that no mark follows.
    void Flush(std::string& out) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return;
        char buffer[64];
        char* next = buffer;
        size_t outLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &next, &outLeft);
        out.append(buffer, next - buffer);
    }

  private:
    iconv_t m_cd;
};

std::string Name(int codePage) {
    return codePage == kUtf8CodePage ? "UTF-8" : "CP" + std::to_string(codePage);
}

} // namespace

std::string Utf16ToCodePage(const std::u16string& text, int codePage, bool& lossy) {
    Converter converter(Name(codePage), "UTF-16LE");
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    std::string out;
    const char* in = bytes.data();
    size_t left = bytes.size();
    while (!converter.Convert(in, left, out)) {
        // One UTF-16 unit the code page lacks (both halves of a surrogate pair count as one "?";
        // a high surrogate without its low one is a unit of its own).
        const bool pair = left >= 4 && (static_cast<unsigned char>(in[1]) & 0xFC) == 0xD8 &&
                          (static_cast<unsigned char>(in[3]) & 0xFC) == 0xDC;
        const size_t skip = pair ? 4 : left >= 2 ? 2 : left;
        converter.Flush(out);
        out += '?';
        lossy = true;
        in += skip;
        left -= skip;
    }
    converter.Flush(out);
    return out;
}

std::string CodePageToUtf8(const std::string& text, int codePage) {
    Converter converter("UTF-8", Name(codePage));
    std::string out;
    const char* in = text.data();
    size_t left = text.size();
    while (!converter.Convert(in, left, out)) {
        converter.Flush(out);
        out += "\xEF\xBF\xBD";
        ++in;
        --left;
    }
    converter.Flush(out);
    return out;
}

std::u16string CodePageToUtf16(const std::string& text, int codePage) {
    // ASCII is itself in every code page the disc's texts are read in; most names are ASCII.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::u16string(text.begin(), text.end());
    Converter converter("UTF-16LE", Name(codePage));
    std::string bytes;
    const char* in = text.data();
    size_t left = text.size();
    while (!converter.Convert(in, left, bytes)) {
        converter.Flush(bytes);
        bytes += "\xFD\xFF";
        ++in;
        --left;
    }
    converter.Flush(bytes);
    std::u16string wide;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
        wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
    return wide;
}

std::u16string FileSystemUpperCase(std::u16string name) {
    bool ascii = true;
    for (char16_t& unit : name) {
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
        ascii = ascii && unit < 0x80;
    }
    if (ascii)
        return name;
    // The C library's Unicode tables, whatever locale the program was started in; loaded only for
    // the first name beyond ASCII.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    for (char16_t& unit : name) {
        if (!unicode || unit < 0x80 || (unit >= 0xD800 && unit <= 0xDFFF))
            continue;
        const wint_t upper = towupper_l(unit, unicode);
        // A letter whose upper case lies outside the units' range keeps its own form.
        if (upper <= 0xFFFF)
            unit = static_cast<char16_t>(upper);
    }
    return name;
}
