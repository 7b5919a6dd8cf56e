#include "install/config/MultiByteText.h"

size_t CharLength(const std::string& text, size_t pos, const LeadByteTable& lead) {
    if (pos + 1 < text.size() && lead.IsLead(static_cast<unsigned char>(text[pos])) && text[pos + 1] != '\0')
        return 2;
    return 1;
}

size_t FindInText(const std::string& text, const std::string& what, size_t from, const LeadByteTable& lead) {
    if (what.empty() || what.size() > text.size())
        return std::string::npos;
    for (size_t pos = from; pos + what.size() <= text.size(); pos += CharLength(text, pos, lead)) {
        if (text.compare(pos, what.size(), what) == 0)
            return pos;
    }
    return std::string::npos;
}

size_t FindInText(const std::string& text, char what, size_t from, const LeadByteTable& lead) {
    return FindInText(text, std::string(1, what), from, lead);
}

size_t LastCharStart(const std::string& text, size_t begin, size_t end, const LeadByteTable& lead) {
    size_t last = end;
    for (size_t pos = begin; pos < end; pos += CharLength(text, pos, lead))
        last = pos;
    return last;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with,
                const LeadByteTable& lead) {
    if (what.empty())
        return;
    // Built in one pass: a damaged disc's text may hold many thousands of occurrences.
    std::string replaced;
    size_t copied = 0;
    for (size_t pos = FindInText(text, what, 0, lead); pos != std::string::npos;
         pos = FindInText(text, what, pos + what.size(), lead)) {
        replaced.append(text, copied, pos - copied).append(with);
        copied = pos + what.size();
    }
    if (copied == 0)
        return;
    replaced.append(text, copied, std::string::npos);
    text.swap(replaced);
}

std::string UpperCase(const std::string& text, const LeadByteTable& lead) {
    std::string upper = text;
    for (size_t pos = 0; pos < upper.size(); pos += CharLength(upper, pos, lead)) {
        if (CharLength(upper, pos, lead) == 1 && upper[pos] >= 'a' && upper[pos] <= 'z')
            upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
    }
    return upper;
}

namespace {

unsigned CharValue(const std::string& text, size_t pos, size_t length) {
    unsigned value = static_cast<unsigned char>(text[pos]);
    return length == 2 ? value * 256 + static_cast<unsigned char>(text[pos + 1]) : value;
}

} // namespace

int CompareText(const std::string& a, const std::string& b, const LeadByteTable& lead) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        size_t lengthA = CharLength(a, i, lead), lengthB = CharLength(b, j, lead);
        unsigned valueA = CharValue(a, i, lengthA), valueB = CharValue(b, j, lengthB);
        if (valueA != valueB)
            return valueA < valueB ? -1 : 1;
        i += lengthA;
        j += lengthB;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}
