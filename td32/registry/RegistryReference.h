// Program paths that may name a registry value instead (see RegistryReferenceText.h).
#pragma once

#include <windows.h>

// When `text` (a 260-byte buffer) is a registry reference and the value it names can be read, the
// text is replaced by that value; otherwise it stays as it was.
void ResolveRegistryReference(char* text);

// Resolves `path` (a 260-byte buffer) in place, then tells whether a directory search for it finds
// anything.
bool ProgramExists(char* path);
