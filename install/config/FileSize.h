// The size of a file named by its exact path, the first step of every disc file the installer
// reads.
#pragma once

#include <string>

// The file's size in bytes; -1 when the path names nothing. A folder has the size 0. Read from the
// file's attributes: under Wine a directory search for the same answer takes some 25 times as
// long, and the installer asks for some fifty files before its main menu shows.
long long FileSize(const std::string& path);
