#include "install/config/IniStore.h"

#include "install/config/MultiByteText.h"

#include <cstring>

bool CodePageOrder::operator()(const std::string& a, const std::string& b) const {
    return CompareText(a, b, m_lead) < 0;
}

IniStore::IniStore(const LeadByteTable& lead) : m_lead(lead), m_sections(CodePageOrder(lead)) {}

void IniStore::Clear() {
    m_sections.clear();
    m_lines.clear();
    m_sectionLines.clear();
}

IniSection& IniStore::AddSection(const std::string& upperName) {
    auto found = m_sections.find(upperName);
    if (found == m_sections.end())
        found = m_sections.emplace(upperName, IniSection(CodePageOrder(m_lead))).first;
    return found->second;
}

std::string& IniStore::Value(const std::string& section, const std::string& key) {
    return Section(section)[key];
}

IniSection& IniStore::Section(const std::string& section) {
    return AddSection(section);
}

bool IniStore::HasKey(const std::string& section, const std::string& key) {
    const IniSection& keys = Section(section);
    return keys.find(key) != keys.end();
}

const std::string* IniStore::Find(const std::string& section, const std::string& key) const {
    auto keys = m_sections.find(section);
    if (keys == m_sections.end())
        return nullptr;
    auto value = keys->second.find(key);
    return value == keys->second.end() ? nullptr : &value->second;
}

void IniStore::AddSectionLines(const std::string& name, const char* lines, size_t size) {
    for (const std::string& line : SplitProfileList(lines, size))
        AddSectionLine(name, line);
}

void IniStore::AddSectionLine(const std::string& name, const std::string& line, int lineNumber) {
    const std::string upperName = UpperCase(name, m_lead);
    size_t equals = FindInText(line, '=', 0, m_lead);
    std::string key = UpperCase(equals == std::string::npos ? std::string() : line.substr(0, equals), m_lead);
    std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
    ReplaceAll(value, "\\n", "\n", m_lead);
    if (lineNumber > 0)
        m_lines[upperName].emplace(key, lineNumber);
    AddSection(upperName).emplace(std::move(key), std::move(value));
}

int IniStore::LineOf(const std::string& section, const std::string& key) const {
    auto keys = m_lines.find(section);
    if (keys == m_lines.end())
        return 0;
    auto line = keys->second.find(key);
    return line == keys->second.end() ? 0 : line->second;
}

int IniStore::LineOf(const std::string& section) const {
    auto line = m_sectionLines.find(section);
    return line == m_sectionLines.end() ? 0 : line->second;
}

void IniStore::NoteSectionLine(const std::string& name, int lineNumber) {
    m_sectionLines.emplace(UpperCase(name, m_lead), lineNumber);
}

std::vector<std::string> SplitProfileList(const char* list, size_t size) {
    std::vector<std::string> entries;
    size_t pos = 0;
    while (pos < size && list[pos] != '\0') {
        const void* end = std::memchr(list + pos, '\0', size - pos);
        size_t length = end ? static_cast<const char*>(end) - (list + pos) : size - pos;
        entries.emplace_back(list + pos, length);
        pos += length + 1;
    }
    return entries;
}
