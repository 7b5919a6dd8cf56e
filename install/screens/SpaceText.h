// The free-space and needed-space lines of the application selection screen: a Language.ini template
// whose first "%" (with the character after it) stands for the drive letter, followed by the number
// and its unit.
//
// The template is outside text: it is never used as a format. Only its first placeholder is filled;
// any other "%" stays as it is written, and a "%" at its very end is the placeholder itself.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

struct SpaceLine {
    std::string text;
    bool placeholderMissing = false; // the template had no "%"; "%1" was appended and filled
};

// Megabytes shown as "%8.1fMB" below 1 GB, else as "%8.1fGB" truncated to one decimal.
SpaceLine FreeSpaceLine(const std::string& pattern, const std::string& drive, double freeMegabytes,
                        const LeadByteTable& lead);
// Megabytes shown as "%8.0f MB" below 1 GB, else as "%8.1f GB" truncated to one decimal.
SpaceLine NeededSpaceLine(const std::string& pattern, const std::string& drive, long long neededMegabytes,
                          const LeadByteTable& lead);
