// Files beside the program: the libraries, the help file and Module.ini lie in ModuleFolder.
#pragma once

#include "td32/startup/ProgramState.h"

// ModuleFolder followed by `file`; false when the path does not fit.
bool BesideProgram(const char* file, char (&path)[PathCapacity]);

// True when `path` names an existing file (not a folder).
bool IsExistingFile(const char* path);

// Loads the library only when its file is there, so that a missing one is never searched for
// along the library search path.
HMODULE LoadIfPresent(const char* path);
