// The documents that one button of the documents screen offers: Language.ini [DOCUMENT] names a
// comma-separated list of keys, and each key holds a caption and a file name.
#pragma once

#include "install/config/IniStore.h"

#include <string>
#include <vector>

struct DocumentEntry {
    std::string caption; // empty when the entry has no comma
    std::string file;    // relative to the current language's folder
};

// One entry per item of [DOCUMENT] listKey, in list order. An empty list still gives one (empty)
// item and a trailing comma adds none; items are looked up exactly as written, so a key that the
// section lacks gives an empty entry.
std::vector<DocumentEntry> DocumentEntries(const IniStore& language, const std::string& listKey);
