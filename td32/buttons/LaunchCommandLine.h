// The command lines of a definition's program and of its property program.
#pragma once

#include "td32/definitions/AppDefinition.h"

#include <string>

// The program, followed by the key path when that is not empty and the definition asks for it.
// The key path is handed on exactly as stored, never split or quoted: the started program reads
// the rest of its command line as one text (a definition's key path has spaces of its own). The
// program is quoted as ProgramCommandLine says; `programNamesFile` tells whether the whole program
// text names an existing file.
std::string LaunchCommandLine(const AppDefinition& record, bool programNamesFile);

// The property program, followed by the key path.
std::string PropertyCommandLine(const AppDefinition& record, bool propertyNamesFile);

// True when `program` ends in "OCR.EXE", in any case: the OCR program is told the panel's window.
bool IsOcrProgram(const char* program);
