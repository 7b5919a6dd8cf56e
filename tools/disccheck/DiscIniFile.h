// One INI file of the disc read into the installer's own store, with the lines of its entries, and
// the findings about its layout that the installer silently passes over.
#pragma once

#include "install/config/IniStore.h"
#include "tools/disccheck/DiscTree.h"
#include "tools/disccheck/Finding.h"

#include <string>

struct DiscIniFile {
    std::string shown; // the file as findings name it
    bool loaded = false;
    IniStore store;

    // The line of a key, or of its section's header when the key is missing.
    int LineOf(const std::string& section, const std::string& key) const;
    // A value without creating it: empty when missing.
    std::string Text(const std::string& section, const std::string& key) const;
    bool Has(const std::string& section, const std::string& key) const;
};

// Reads the file (false in loaded when it is missing or empty, as the installer's load fails) and
// warns about repeated sections and keys, comments inside sections, lines before the first section
// and lines without "=".
DiscIniFile ReadDiscIni(const DiscTree& disc, const std::string& discPath, const LeadByteTable& lead,
                        Findings& findings);

// A text as a finding quotes it: in double quotes, a line break shown as \n.
std::string Quoted(const std::string& text);
