#include "install/config/IniText.h"

#include "install/config/MultiByteText.h"

#include <set>

namespace {

// The platform's profile reader takes the end-of-file character for a blank as well.
bool IsProfileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string Trimmed(const std::string& text, size_t begin, size_t end) {
    while (begin < end && IsProfileBlank(text[begin]))
        ++begin;
    while (end > begin && IsProfileBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// "key = value" becomes "key=value"; a line without "=" stays whole.
std::string ProfileEntry(const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return line;
    return Trimmed(line, 0, equals) + "=" + Trimmed(line, equals + 1, line.size());
}

// Lines end at a line feed; a file without any ends its lines at carriage returns.
std::vector<std::string> FileLines(const std::string& text) {
    const char separator = text.find('\n') != std::string::npos ? '\n' : '\r';
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

} // namespace

IniText ReadIniText(const std::string& fileText) {
    IniText ini;
    const std::vector<std::string> lines = FileLines(fileText);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trimmed(lines[i], 0, lines[i].size());
        const int number = static_cast<int>(i) + 1;
        if (line.empty())
            continue;
        const size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string::npos && close > 0) {
            ini.sections.push_back({Trimmed(line, 1, close), number, {}});
            continue;
        }
        IniTextLine entry{number, ProfileEntry(line), line[0] == ';'};
        (ini.sections.empty() ? ini.beforeFirstSection : ini.sections.back().lines).push_back(entry);
    }
    return ini;
}

bool LoadIniText(IniStore& store, const std::string& fileText) {
    if (fileText.empty())
        return false;
    std::set<std::string> seen;
    for (const IniTextSection& section : ReadIniText(fileText).sections) {
        // The section names are listed in the file's order, and the section call finds the first
        // section of a name, whatever its case (a double-byte character's trail byte is no letter).
        if (section.name.empty() || !seen.insert(UpperCase(section.name, store.LeadBytes())).second)
            continue;
        store.NoteSectionLine(section.name, section.number);
        for (const IniTextLine& line : section.lines)
            if (!line.comment)
                store.AddSectionLine(section.name, line.text, line.number);
    }
    return true;
}
