// Starting documents and programs through the shell, the way Explorer opens them: the verb "open",
// shown normally, asking for the process handle.
#pragma once

#include <windows.h>

#include <string>

// False when the shell could not open the file. Otherwise process is the started process's handle
// (the caller closes it), or null when the shell handed the file to a program already running.
// moreMask: further SEE_MASK_ flags, such as SEE_MASK_FLAG_NO_UI for a start that reports nothing.
bool ShellOpen(const std::string& file, const std::string& parameters, HANDLE& process, ULONG moreMask = 0);

// ShellOpen without parameters: the process handle, or null when there is none to wait for.
HANDLE ShellOpen(const std::string& file);

// ShellOpen, then waits without limit for the process. Returns its exit code, or -1 when nothing
// could be started or waited for.
long long ShellOpenAndWait(const std::string& file, const std::string& parameters = std::string(),
                           ULONG moreMask = 0);
