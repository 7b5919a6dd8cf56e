// Command lines for process creation built from registry texts.
#pragma once

#include <string>

// `program` as the start of a command line, `arguments` after one space when not empty, as they
// are. A program text that as a whole names an existing file (`namesFile`) and has a space is put
// in quotes, so "C:\Program Files\A\b.exe" can never start "C:\Program.exe". Any other text is a
// command line of its own, which may carry arguments or be quoted already, and stays as written.
std::string ProgramCommandLine(const std::string& program, const std::string& arguments, bool namesFile);
