// The skin description that the generator reads: an INI-like text of sections with ordered
// "key = value" lines; ';' starts a comment line. Keys keep their case (they are file names).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct DescriptionSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// Throws std::runtime_error naming the line for a line that is neither a section, an entry nor
// a comment.
std::vector<DescriptionSection> ParseDescription(const std::string& text);

const DescriptionSection* FindSection(const std::vector<DescriptionSection>& sections,
                                      const std::string& name);

// The comma-separated fields of a value, blanks trimmed.
std::vector<std::string> SplitFields(const std::string& value);

} // namespace assetgen
