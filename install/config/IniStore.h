// An INI file held in memory: sections and their keys in code-page order, section names and keys in
// upper case, values as written except that backslash-n becomes a line feed.
#pragma once

#include "install/config/LeadBytes.h"

#include <map>
#include <string>
#include <vector>

// Orders names by the code page's multibyte-aware, case-sensitive comparison.
class CodePageOrder {
  public:
    explicit CodePageOrder(const LeadByteTable& lead) : m_lead(lead) {}
    bool operator()(const std::string& a, const std::string& b) const;

  private:
    LeadByteTable m_lead;
};

using IniSection = std::map<std::string, std::string, CodePageOrder>;

class IniStore {
  public:
    explicit IniStore(const LeadByteTable& lead = LeadByteTable());

    void Clear();
    bool IsEmpty() const { return m_sections.empty(); }

    // The stored value, created empty (with its section) when missing; changing it changes the store.
    std::string& Value(const std::string& section, const std::string& key);
    // The section's keys in order, created empty when missing.
    IniSection& Section(const std::string& section);
    // Whether the key exists; creates the section when missing, never the key.
    bool HasKey(const std::string& section, const std::string& key);
    // The value when it exists, without creating anything.
    const std::string* Find(const std::string& section, const std::string& key) const;
    // Every section in order.
    const std::map<std::string, IniSection, CodePageOrder>& Sections() const { return m_sections; }

    // Adds the lines of one section as the private-profile section call returns them: a sequence of
    // zero-terminated lines ended by an empty line, read no further than size bytes. A repeated key
    // keeps its first value; a section without lines is not added.
    void AddSectionLines(const std::string& name, const char* lines, size_t size);
    // Adds one such line, remembering where the file writes it (0: not known).
    void AddSectionLine(const std::string& name, const std::string& line, int lineNumber = 0);

    // Remembers the line of a section's header without adding the section.
    void NoteSectionLine(const std::string& name, int lineNumber);

    // The file's line of a key (its first occurrence) or of a section's header, when the store was
    // filled from the file's text; 0 when not known.
    int LineOf(const std::string& section, const std::string& key) const;
    int LineOf(const std::string& section) const;

#ifdef _WIN32
    // Fills the store from the file through the private-profile calls. False when the file does
    // not exist or is empty; the store is then unchanged.
    bool Load(const std::string& path);
    // Fills the store with the named sections only, each as Load fills it, for a reader that needs
    // nothing else of the file: one call per section. False as for Load.
    bool LoadSections(const std::string& path, const std::vector<std::string>& names);
#endif

    const LeadByteTable& LeadBytes() const {
        return m_lead;
    }

  private:
    IniSection& AddSection(const std::string& upperName);
#ifdef _WIN32
    // One section of the file through the profile call, into lines (kept between calls); false when
    // the call gave nothing.
    bool AddProfileSection(const std::string& path, const std::string& name, std::vector<char>& lines);
#endif

    LeadByteTable m_lead;
    std::map<std::string, IniSection, CodePageOrder> m_sections;
    std::map<std::string, std::map<std::string, int>> m_lines; // section -> key -> line
    std::map<std::string, int> m_sectionLines;
};

// The zero-terminated entries of a private-profile list, up to the first empty entry or size bytes.
std::vector<std::string> SplitProfileList(const char* list, size_t size);
