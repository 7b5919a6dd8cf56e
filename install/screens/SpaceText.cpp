#include "install/screens/SpaceText.h"

#include "install/config/DecimalText.h"
#include "install/config/MultiByteText.h"

#include <cmath>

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

// A number right-aligned in eight places, as printf's "%8" gives it.
std::string InEightPlaces(const std::string& number) {
    return number.size() < 8 ? std::string(8 - number.size(), ' ') + number : number;
}

} // namespace

SpaceLine FreeSpaceLine(const std::string& pattern, const std::string& drive, double freeMegabytes,
                        const LeadByteTable& lead) {
    SpaceLine line = WithDrive(pattern, drive, lead);
    if (freeMegabytes / 1024 >= 1) {
        const long long tenths = static_cast<long long>(std::floor(freeMegabytes * 10)) / 1024;
        line.text += InEightPlaces(DecimalTenths(tenths)) + "GB";
    } else {
        line.text +=
            InEightPlaces(DecimalTenths(static_cast<long long>(std::floor(freeMegabytes)) * 10)) + "MB";
    }
    return line;
}

SpaceLine NeededSpaceLine(const std::string& pattern, const std::string& drive, long long neededMegabytes,
                          const LeadByteTable& lead) {
    SpaceLine line = WithDrive(pattern, drive, lead);
    if (neededMegabytes / 1024 >= 1)
        line.text += InEightPlaces(DecimalTenths(neededMegabytes * 10 / 1024)) + " GB";
    else
        line.text += InEightPlaces(DecimalDigits(neededMegabytes)) + " MB";
    return line;
}
