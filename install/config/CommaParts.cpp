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
