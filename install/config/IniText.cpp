#include "install/config/IniText.h"

#include "install/config/MultiByteText.h"

#include <set>

namespace {

// The buffer that Load gives the profile calls, for the section names and for each section.
constexpr size_t kProfileBufferSize = 32767;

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

} // namespace

IniText ReadIniText(const std::string& fileText) {
    return ReadIniLines(FileLines(std::string_view(fileText)));
}

IniText ReadIniLines(const std::vector<std::string_view>& lines) {
    IniText ini;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The profile reader ends a line's text at a NUL byte.
        const std::string text(lines[i].substr(0, lines[i].find('\0')));
        const std::string line = Trimmed(text, 0, text.size());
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

namespace {

// A list of zero-terminated entries as the profile calls fill a buffer: when the entries and the
// list's closing zero do not fit, the list is cut to two bytes less than the buffer, mid-entry if
// need be, and closed with two zeros.
class ProfileBuffer {
  public:
    // Shortens the entry to what fits; false when it had to be shortened or nothing more fits.
    bool Take(std::string& entry) {
        if (m_left == 0 || entry.size() > m_left) {
            entry.resize(m_left);
            m_left = 0;
            return false;
        }
        m_left -= entry.size() == m_left ? m_left : entry.size() + 1;
        return true;
    }

  private:
    size_t m_left = kProfileBufferSize - 2;
};

} // namespace

bool LoadIniText(IniStore& store, const std::string& fileText, std::vector<IniTextCut>* cuts) {
    if (fileText.empty())
        return false;
    LoadIniSections(store, ReadIniText(fileText), cuts);
    return true;
}

void LoadIniSections(IniStore& store, const IniText& ini, std::vector<IniTextCut>* cuts) {
    std::set<std::string> seen;
    ProfileBuffer names;
    for (const IniTextSection& section : ini.sections) {
        // The section names are listed in the file's order, repeats included, and the section call
        // finds the first section of a name, whatever its case (a double-byte character's trail
        // byte is no letter).
        std::string name = section.name;
        if (name.empty())
            continue;
        if (!names.Take(name)) {
            if (cuts)
                cuts->push_back({std::string(), section.number});
            break; // a name cut short finds no section
        }
        if (!seen.insert(UpperCase(name, store.LeadBytes())).second)
            continue;
        store.NoteSectionLine(name, section.number);
        ProfileBuffer lines;
        for (const IniTextLine& line : section.lines) {
            if (line.comment)
                continue;
            std::string text = line.text;
            const bool whole = lines.Take(text);
            if (!text.empty())
                store.AddSectionLine(name, text, line.number);
            if (!whole) {
                if (cuts)
                    cuts->push_back({name, line.number});
                break;
            }
        }
    }
}
