// The text of an INI file read the way the platform's private-profile calls read it, so that a
// program without those calls (the disc checker, natively) fills an IniStore exactly as the
// installer's Load does, and knows on which line of the file each entry stands.
#pragma once

#include "install/config/IniStore.h"

#include <string>
#include <string_view>
#include <vector>

// The lines of a file's text as the profile reader numbers them: ended by line feeds, or by
// carriage returns in a file without any; each without its line end. One splitter for every
// reader of the text, so that all of them agree on the line numbers.
template <typename Char>
std::vector<std::basic_string_view<Char>> FileLines(std::basic_string_view<Char> text) {
    const Char separator = text.find(Char('\n')) != text.npos ? Char('\n') : Char('\r');
    std::vector<std::basic_string_view<Char>> lines;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find(separator, begin);
        if (end == text.npos)
            end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

struct IniTextLine {
    int number = 0;   // 1-based line of the file
    std::string text; // as the section call returns it: "key=value" (blanks around "=" trimmed), or the line
    bool comment = false; // a line starting with ";", which the section call leaves out
};

struct IniTextSection {
    std::string name; // as the file writes it, without the blanks inside the brackets
    int number = 0;   // line of the header
    std::vector<IniTextLine> lines;
};

// Every section of the file in the file's order, repeated names included; lines before the first
// header and headers without a closing "]" belong to no section or to the section above.
struct IniText {
    std::vector<IniTextSection> sections;
    std::vector<IniTextLine> beforeFirstSection;
};

IniText ReadIniText(const std::string& fileText);
// The same from the file's lines as FileLines gives them.
IniText ReadIniLines(const std::vector<std::string_view>& lines);

// Where a list the profile calls return ran past the buffer that Load gives them: the section
// whose lines were cut (empty for the list of section names) and the file's line on which the cut
// falls; that line is read only in part, and what follows it not at all.
struct IniTextCut {
    std::string section;
    int line = 0;
};

// Fills the store from the text as IniStore::Load fills it from the file: for a name that the
// file repeats (in any case) only the first section's lines count, comment lines are left out,
// every key remembers its line, and a list longer than the profile buffer is cut where the
// buffer ends (each cut is added to cuts when given). False when the text is empty.
bool LoadIniText(IniStore& store, const std::string& fileText, std::vector<IniTextCut>* cuts = nullptr);
// The same from the text already read.
void LoadIniSections(IniStore& store, const IniText& ini, std::vector<IniTextCut>* cuts = nullptr);
