// The texts of the installer's log events that need more than a few words joined.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

// "installed check PhotoDesk 5: HKEY_LOCAL_MACHINE\Software\...: installed" for an expanded record
// and CheckInstallKey's result (0 installed, 10 key without INSTALLED, -1 no key, else its error).
std::string InstalledCheckEvent(const std::string& name, const std::string& expandedRecord,
                                bool demandsInstalled, int result, const LeadByteTable& lead);

// "run PhotoDesk 5: "D:\Apps\PhotoDesk\Setup.exe" /S, run mode 0 (wait for the completion message)":
// the command line as it goes to the shell (the program quoted, as it may hold blanks).
std::string RunStartEvent(const std::string& name, const std::string& file, const std::string& parameters,
                          int runMode);
