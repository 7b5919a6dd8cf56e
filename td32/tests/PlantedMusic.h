// The common part of the Music.dll libraries that tests plant in an installation: the music
// library's export, which gives the library its hold on the program that loads it.
#pragma once

#include <windows.h>

// Called once, when the program asks for the music library's function table; `program` is the
// program's own module.
void PlantInProgram(HMODULE program);

// Makes the program's calls of the import `name` from `library` go to `replacement`.
void ReplaceImport(HMODULE program, const char* library, const char* name, const void* replacement);
