#include "install/screens/SpaceText.h"

#include "install/config/MultiByteText.h"

#include <cmath>
#include <cstdio>

namespace {

SpaceLine WithDrive(const std::string& pattern, const std::string& drive, const LeadByteTable& lead) {
    SpaceLine line;
    line.text = pattern;
    size_t at = FindInText(line.text, '%', 0, lead);
    if (at == std::string::npos) {
        line.placeholderMissing = true;
        line.text += "%1";
        at = line.text.size() - 2;
    }
    const size_t after = at + 1;
    const size_t end = after < line.text.size() ? after + CharLength(line.text, after, lead) : after;
    line.text = line.text.substr(0, at) + drive + line.text.substr(end);
    return line;
}

// Our own format, never the template's.
std::string Number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

SpaceLine FreeSpaceLine(const std::string& pattern, const std::string& drive, double freeMegabytes,
                        const LeadByteTable& lead) {
    SpaceLine line = WithDrive(pattern, drive, lead);
    if (freeMegabytes / 1024 >= 1) {
        const long long tenths = static_cast<long long>(std::floor(freeMegabytes * 10)) / 1024;
        line.text += Number("%8.1f", tenths / 10.0) + "GB";
    } else {
        line.text += Number("%8.1f", std::floor(freeMegabytes)) + "MB";
    }
    return line;
}

SpaceLine NeededSpaceLine(const std::string& pattern, const std::string& drive, long long neededMegabytes,
                          const LeadByteTable& lead) {
    SpaceLine line = WithDrive(pattern, drive, lead);
    if (neededMegabytes / 1024 >= 1)
        line.text += Number("%8.1f", (neededMegabytes * 10 / 1024) / 10.0) + " GB";
    else
        line.text += Number("%8.0f", static_cast<double>(neededMegabytes)) + " MB";
    return line;
}
