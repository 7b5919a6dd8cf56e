// Starting documents and programs through the shell, the way Explorer opens them.
#pragma once

#include <windows.h>

#include <string>

// Opens file with the verb "open", no parameters, shown normally, asking for the process handle.
// Returns the handle (the caller closes it) or null when the shell started no process of its own.
HANDLE ShellOpen(const std::string& file, const char* parameters = nullptr);

// ShellOpen, then waits without limit for the process. Returns its exit code, or -1 when nothing
// could be started or waited for.
long long ShellOpenAndWait(const std::string& file);
