// One INI file of the disc read into the installer's own store, with the lines of its entries, and
// the findings about its layout and encoding that the installer silently passes over.
#pragma once

#include "install/config/IniStore.h"
#include "tools/disccheck/DiscTree.h"
#include "tools/disccheck/Finding.h"

#include <string>

// The code page in which the installer reads a file's texts. Model.ini and AP.INI hold the texts
// of every language, each under its language code: such a line is read in that language's code
// page, as a Windows in the language would read it.
struct TextEncoding {
    int codePage = 1252;
    bool linesByLanguage = false;
};

struct DiscIniFile {
    std::string shown; // the file as findings name it
    bool loaded = false;
    IniStore store;
    int codePage = DiscTree::kWesternCodePage; // of its texts (a line keyed by a language aside)

    // The line of a key, or of its section's header when the key is missing.
    int LineOf(const std::string& section, const std::string& key) const;
    // A value without creating it: empty when missing.
    std::string Text(const std::string& section, const std::string& key) const;
    bool Has(const std::string& section, const std::string& key) const;
    // The key that a name of another text (an OPTION list's) names, found as the installer finds
    // it, whatever the name's case; the name itself when there is none, which then finds nothing.
    std::string KeyNamed(const std::string& section, const std::string& name) const;
};

// Reads the file as the profile calls read it (false in loaded when it is missing or empty, as
// the installer's load fails): a UTF-16 file decoded into the code page, a section cut where the
// installer's buffer ends. Reports what the installer reads otherwise than its author sees it:
// a UTF-8 byte-order mark, UTF-8 or broken double-byte text, NUL bytes, characters that the code
// page lacks, cut sections; and repeated sections and keys, comments inside sections, lines
// before the first section and lines without "=".
DiscIniFile ReadDiscIni(const DiscTree& disc, const std::string& discPath, const TextEncoding& encoding,
                        Findings& findings);

// A text as a finding quotes it: in double quotes, a line break shown as \n.
std::string Quoted(const std::string& text);
