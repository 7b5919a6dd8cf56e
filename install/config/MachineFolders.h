// Folders of the machine that the macros name.
#pragma once

#include <string>

// The first two characters of the Windows folder, for example "C:".
std::string WindowsDrive();
// The first two characters of the system folder.
std::string SystemDrive();
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion ProgramFilesDir; when that cannot be
// read, drive + "\Program Files".
std::string ProgramFilesFolder(const std::string& drive);
