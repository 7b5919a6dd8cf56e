// Starting a program from a command line.
#pragma once

#include <windows.h>

#include <string>

// Process creation with the command line alone (no application name) and default start-up
// information. On success `process` holds both handles, which the caller closes.
bool StartProgram(const std::string& commandLine, PROCESS_INFORMATION& process);
