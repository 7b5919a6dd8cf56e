// The free space of a folder's drive, as the selection screen shows it and the runner compares it.
#pragma once

#include <string>

// Megabytes free on the drive of folder's first letter; 0 when the drive cannot be asked.
float FreeMegabytesOn(const std::string& folder);
