#include "disc/tests/DiscIni.h"

#include "tools/assetgen/TrimmedLine.h"

#include <fstream>

namespace {

using assetgen::TrimmedLine;

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

const std::map<std::string, std::string>& DiscIni::Section(const std::string& name) const {
    static const std::map<std::string, std::string> empty;
    auto it = sections.find(name);
    return it == sections.end() ? empty : it->second;
}

std::string DiscIni::Value(const std::string& section, const std::string& key) const {
    const auto& s = Section(section);
    auto it = s.find(key);
    return it == s.end() ? std::string() : it->second;
}

bool DiscIni::Has(const std::string& section, const std::string& key) const {
    return Section(section).count(key) != 0;
}

DiscIni ReadDiscIni(const std::string& path) {
    DiscIni ini;
    std::ifstream file(path, std::ios::binary);
    ini.loaded = static_cast<bool>(file);
    std::string line, section;
    while (std::getline(file, line)) {
        line = TrimmedLine(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = Upper(TrimmedLine(line.substr(1, line.size() - 2)));
            ini.sections[section];
            continue;
        }
        const size_t equals = line.find('=');
        const std::string key =
            equals == std::string::npos ? std::string() : Upper(TrimmedLine(line.substr(0, equals)));
        const std::string value = equals == std::string::npos ? line : TrimmedLine(line.substr(equals + 1));
        ini.sections[section].emplace(key, value);
    }
    return ini;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

std::string BeforeFirstComma(const std::string& text) {
    return text.substr(0, text.find(','));
}

std::string AfterFirstComma(const std::string& text) {
    const size_t comma = text.find(',');
    return comma == std::string::npos ? text : text.substr(comma + 1);
}
