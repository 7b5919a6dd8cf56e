// The text macros of install records, the installation path and model names, with every
// machine- and language-dependent value passed in.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

struct MacroValues {
    std::string windowsDrive;   // "%6", when the record's tail holds "%1"
    std::string programFiles;   // "%2"
    std::string installPath;    // "%3"
    int languageCode = 0;       // "%DT" and "%HT"
    std::string languageSecond; // "%Dt" and "%Ht": the text after the language folder's comma
};

// Marks the flag fields 0, 2 and 3 of an install record ("&", "@", "#" before their last
// character), expands the root macro of field 1 and the folder and language macros that the fields
// after field 4 ask for, and returns field 4 as it was before those. A record with fewer fields
// gets what applies to the fields it has; field 4, when missing, is empty.
std::string ExpandMacros(std::string& record, const MacroValues& values, const LeadByteTable& lead);

// "%1" becomes the system drive; otherwise "%2" the Program Files folder.
void ExpandInstallPath(std::string& path, const std::string& systemDrive, const std::string& programFiles,
                       const LeadByteTable& lead);

// "%1" and "%2" become the two display names of a names value (split at its first comma).
void ExpandModelNames(std::string& text, const std::string& names, const LeadByteTable& lead);

// Removes tabs and blanks from the end, then from the start.
std::string& TrimBlanks(std::string& text);
