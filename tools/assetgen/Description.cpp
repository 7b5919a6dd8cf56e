#include "tools/assetgen/Description.h"

#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::vector<DescriptionSection> ParseDescription(const std::string& text) {
    std::vector<DescriptionSection> sections;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || sections.empty())
            throw std::runtime_error("line " + std::to_string(number) +
                                     ": expected [section] or key = value");
        sections.back().entries.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return sections;
}

const DescriptionSection* FindSection(const std::vector<DescriptionSection>& sections,
                                      const std::string& name) {
    for (const auto& s : sections)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::vector<std::string> SplitFields(const std::string& value) {
    std::vector<std::string> fields;
    std::istringstream in(value);
    std::string field;
    while (std::getline(in, field, ','))
        fields.push_back(Trim(field));
    return fields;
}

} // namespace assetgen
