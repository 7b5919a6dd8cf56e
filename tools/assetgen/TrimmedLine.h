// The line of a text file that describes or checks the disc, without the blanks, tabs and Windows
// line end around it.
#pragma once

#include <string>

namespace assetgen {

inline std::string TrimmedLine(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace assetgen
