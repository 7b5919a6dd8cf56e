#include "install/app/Globals.h"

std::string ProgramFolder;
std::string DataFolder;
std::string InstallPath;
HICON AppIcon = nullptr;
int MenuResult = 0;
