#include "install/config/CommaParts.h"

#include "install/config/MultiByteText.h"

std::string TextBeforeFirstComma(const std::string& text, const LeadByteTable& lead) {
    const size_t comma = FindInText(text, ',', 0, lead);
    return comma == std::string::npos ? std::string() : text.substr(0, comma);
}

std::string TextAfterFirstComma(const std::string& text, const LeadByteTable& lead) {
    const size_t comma = FindInText(text, ',', 0, lead);
    return comma == std::string::npos ? text : text.substr(comma + 1);
}

std::vector<std::string> CommaFields(const std::string& text, size_t count, const LeadByteTable& lead) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() < count && start <= text.size()) {
        size_t comma = FindInText(text, ',', start, lead);
        if (comma == std::string::npos)
            comma = text.size();
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.resize(count);
    return fields;
}
