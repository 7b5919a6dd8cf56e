// The three process-wide configuration stores and the code page they are read in.
#pragma once

#include "install/config/IniStore.h"

// The lead bytes of the system's ANSI code page.
const LeadByteTable& AnsiLeadBytes();

extern IniStore ModelStore;    // Model.ini of the ProgramFolder
extern IniStore ApStore;       // AP.INI of the DataFolder
extern IniStore LanguageStore; // Language.ini of the current language's folder
