#include "install/config/CaptionText.h"

#include "install/config/MultiByteText.h"

std::string CaptionText(const std::string& text, const LeadByteTable& lead) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + CharLength(text, end, lead);
        if (next > kCaptionLimit)
            break;
        end = next;
    }
    return text.substr(0, end);
}
