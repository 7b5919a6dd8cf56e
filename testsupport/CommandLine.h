#pragma once
// Building command lines from separate arguments, so that paths with spaces or quotes reach the started
// program as one argument each: Windows command lines (the rules CommandLineToArgv and the C runtime read
// back) and POSIX shell words (for Unix programs started from Wine through a shell).

#include <string>
#include <vector>

namespace testsupport {

std::string quoteArgument(const std::string& argument);
// The arguments quoted and joined with single spaces; the first is usually the program path.
std::string commandLine(const std::vector<std::string>& arguments);

// One word for a POSIX shell, in single quotes, whatever it contains.
std::string quoteForShell(const std::string& word);

} // namespace testsupport
