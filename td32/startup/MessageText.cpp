#include "td32/startup/MessageText.h"

std::string FormatWithText(const std::string& format, const std::string& argument) {
    std::string text;
    bool substituted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            char next = format[i + 1];
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (next == 's' && !substituted) {
                text += argument;
                substituted = true;
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}
