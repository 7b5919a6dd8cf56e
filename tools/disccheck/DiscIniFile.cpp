#include "tools/disccheck/DiscIniFile.h"

#include "install/config/IniText.h"
#include "install/config/MultiByteText.h"

#include <map>

int DiscIniFile::LineOf(const std::string& section, const std::string& key) const {
    const int line = store.LineOf(section, key);
    return line != 0 ? line : store.LineOf(section);
}

std::string DiscIniFile::Text(const std::string& section, const std::string& key) const {
    const std::string* value = store.Find(section, key);
    return value ? *value : std::string();
}

bool DiscIniFile::Has(const std::string& section, const std::string& key) const {
    return store.Find(section, key) != nullptr;
}

namespace {

std::string KeyOf(const std::string& entry, const LeadByteTable& lead) {
    const size_t equals = FindInText(entry, '=', 0, lead);
    return equals == std::string::npos ? std::string() : UpperCase(entry.substr(0, equals), lead);
}

void CheckLayout(const IniText& text, const std::string& shown, const LeadByteTable& lead,
                 Findings& findings) {
    for (const IniTextLine& line : text.beforeFirstSection)
        if (!line.comment)
            findings.Warning(shown, line.number, "line before the first section is not read");
    std::map<std::string, int> sectionLines;
    for (const IniTextSection& section : text.sections) {
        const std::string name = UpperCase(section.name, lead);
        auto first = sectionLines.emplace(name, section.number);
        if (!first.second) {
            findings.Warning(shown, section.number,
                             "section [" + section.name + "] repeats the one on line " +
                                 std::to_string(first.first->second) + "; the installer reads only that one");
            continue;
        }
        std::map<std::string, int> keyLines;
        for (const IniTextLine& line : section.lines) {
            if (line.comment) {
                findings.Warning(shown, line.number,
                                 "comment inside section [" + section.name +
                                     "]: the installer takes every line the system returns for a section "
                                     "as an entry; keep comments above the first section");
                continue;
            }
            if (FindInText(line.text, '=', 0, lead) == std::string::npos)
                findings.Warning(shown, line.number, "line without \"=\" is stored under an empty key");
            auto key = keyLines.emplace(KeyOf(line.text, lead), line.number);
            if (!key.second && !key.first->first.empty())
                findings.Warning(shown, line.number,
                                 "[" + section.name + "] " + key.first->first + " repeats line " +
                                     std::to_string(key.first->second) +
                                     "; the installer keeps that first value");
        }
    }
}

} // namespace

DiscIniFile ReadDiscIni(const DiscTree& disc, const std::string& discPath, const LeadByteTable& lead,
                        Findings& findings) {
    DiscIniFile file{disc.Shown(discPath), false, IniStore(lead)};
    const std::optional<std::string> content = disc.Read(discPath);
    if (!content)
        return file;
    file.loaded = LoadIniText(file.store, *content);
    if (file.loaded)
        CheckLayout(ReadIniText(*content), file.shown, lead, findings);
    return file;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    return quoted + "\"";
}
