// Whether a row's software is installed: the plan decides it when it is built, the runner again
// after each row's setup.
#pragma once

#include <string>

// The registry key that the expanded install record names exists (for the driver row: with a
// non-zero INSTALLED value); logged with the key and the result that decided it.
bool RecordShowsInstalled(const std::string& rowLabel, const std::string& expandedRecord, bool device);
