// Process-wide state of the installer that the run sequence establishes and every screen reads.
#pragma once

#include <windows.h>

#include <string>

// The program's own folder, with its trailing backslash. Set once at start.
extern std::string ProgramFolder;
// ProgramFolder + the current model's folder name + "\"; set before every LoadConfiguration.
extern std::string DataFolder;
// The default installation folder, Model.ini [INSTALL] PATH with its path macros expanded.
extern std::string InstallPath;
// The icon of every dialog, loaded from the DataFolder; null until then.
extern HICON AppIcon;
// 0 while the main menu runs, 1 to leave the installer, 240 to reopen the menu in a new language.
extern int MenuResult;
