#pragma once
// Building Windows command lines from separate arguments, so that paths with spaces or quotes reach the
// started program as one argument each (the rules CommandLineToArgv and the C runtime read back).

#include <string>
#include <vector>

namespace testsupport {

std::string quoteArgument(const std::string& argument);
// The arguments quoted and joined with single spaces; the first is usually the program path.
std::string commandLine(const std::vector<std::string>& arguments);

} // namespace testsupport
