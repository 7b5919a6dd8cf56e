// Command lines of the programs the button manager starts, from registry texts.
#pragma once

#include <cstddef>

// Process creation is given the command line alone, and reads an unquoted path with spaces as far
// as the first space that names an existing file: C:\Program Files\X\x.exe could start
// C:\Program.exe. So a program path with a space or tab is put in quotes unless it already starts
// with one. `arguments` (may be null: none) follow after one space exactly as given; they are never
// split or quoted, the started program reads them as they are stored. False, with an empty buffer,
// when the result does not fit `capacity`.
bool BuildCommandLine(const char* program, const char* arguments, char* buffer, size_t capacity);

// A definition's command line: its program, followed by its key path when that is not empty and
// the definition asks for it.
bool BuildLaunchCommandLine(const char* program, const char* keyPath, bool appendKeyPath, char* buffer,
                            size_t capacity);

// True when `program` ends in "OCR.EXE", in any case: the OCR program is told the panel's window.
bool IsOcrProgram(const char* program);

// Room for a 259-character program, quotes, a space and a 259-character key path.
const size_t CommandLineCapacity = 1024;
