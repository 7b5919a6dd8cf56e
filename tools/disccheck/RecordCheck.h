// Install records (AP.INI [DEVICE] INSTALL, the applications, Language.ini [INSTALL] ACROBAT EXE):
// the fields the runner and the installed checks read, and the setup program they start.
#pragma once

#include "tools/disccheck/DiscCheck.h"

enum class RecordKind {
    Device,      // its installed check demands a non-zero INSTALLED value
    Application, // its key is enough
};

// Reports what is wrong with the record written at section, key of the file; languageCode is the
// language whose macros it is expanded in.
void CheckInstallRecord(DiscContext& context, const DiscIniFile& file, const std::string& section,
                        const std::string& key, RecordKind kind, int languageCode);

// Whether the record's restart flag (its fourth field) is "1".
bool AsksForRestart(const std::string& record, const LeadByteTable& lead);

// A size in megabytes (AP.INI [DEVICE] SIZES, [APPLICATION] name SIZES), as the selection screen
// reads it into a row: a whole number the installer can hold.
void CheckSize(DiscContext& context, const DiscIniFile& file, const std::string& section,
               const std::string& key);
