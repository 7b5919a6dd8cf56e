// Command lines for process creation built from registry texts.
#pragma once

#include <string>

// `program` as the first word of a command line: a path with a space is put in quotes (unless it
// is quoted already), so "C:\Program Files\A\b.exe" can never start "C:\Program.exe". `arguments`
// follow after one space when not empty, as they are.
std::string ProgramCommandLine(const std::string& program, const std::string& arguments);
