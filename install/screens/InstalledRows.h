// Whether a row's software is installed, and how an installed row looks: the selection screen
// decides it when it builds its rows, the runner again after each row's setup.
#pragma once

#include <string>

class IButton;

// The registry key that the expanded install record names exists (for the driver row: with a
// non-zero INSTALLED value); logged with the key and the result that decided it.
bool RecordShowsInstalled(const std::string& rowLabel, const std::string& expandedRecord, bool device);

// An installed row takes its greyed colour for the normal one and the installed check picture.
void LookInstalled(IButton& row);
