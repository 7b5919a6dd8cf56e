// Copying a whole registry key tree, for example a machine key to the current user.
#pragma once

#include <windows.h>

// Copies every value (same name, type and data) and every sub-key of sourceRoot\sourcePath, at any
// depth, to destinationRoot\destinationPath, creating keys as needed. Names of any length are
// copied. A value or sub-key that cannot be copied is skipped alone and the copy goes on with the
// rest; the result is false only when a key (the tree's own or a sub-key) could not be copied,
// whatever became of single values.
bool CopyKeyTree(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot, const char* destinationPath);
