// The installation folder the folder browser's choice gives.
#pragma once

#include "install/config/LeadBytes.h"

#include <string>

// chosen: the browser's path. namesFile: it names an existing file, not a folder (a folder, or a
// path whose attributes cannot be read, is taken as it is). A drive root "C:\" becomes "C:" (one
// closing backslash goes, never the trail byte of a double-byte character); a file gives its folder.
std::string InstallPathFromChoice(const std::string& chosen, bool namesFile, const LeadByteTable& lead);
