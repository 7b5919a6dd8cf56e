/*
 * Parses the description text into sections line by line and offers lookups on the result. An
 * entry belongs to the section header most recently read, and order and duplicates are kept.
 */
#include "tools/assetgen/Description.h"

#include "tools/assetgen/TrimmedLine.h"

#include <sstream>
#include <stdexcept>

namespace assetgen {

std::vector<DescriptionSection> ParseDescription(const std::string& text) {
    std::vector<DescriptionSection> sections;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the text.
        ++number;
        line = TrimmedLine(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({TrimmedLine(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        // Only the first equals sign separates, so a = b=c gives the value b=c.
        const size_t equals = line.find('=');
        if (equals == std::string::npos || sections.empty())
            throw std::runtime_error("line " + std::to_string(number) +
                                     ": expected [section] or key = value");
        sections.back().entries.emplace_back(TrimmedLine(line.substr(0, equals)),
                                             TrimmedLine(line.substr(equals + 1)));
    }
    return sections;
}

const DescriptionSection* FindSection(const std::vector<DescriptionSection>& sections,
                                      const std::string& name) {
    // The first section wins if a name repeats. The pointer refers into the vector and is valid
    // only while that is unchanged.
    for (const auto& s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::vector<std::string> SplitFields(const std::string& value) {
    std::vector<std::string> fields;
    std::istringstream in(value);
    std::string field;
    // An empty value gives no fields, and a trailing comma adds none: "a," yields one field.
    while (std::getline(in, field, ','))
        fields.push_back(TrimmedLine(field));
    return fields;
}

} // namespace assetgen
