// The copy settings of the last multifunction button press, written for the copy program.
#pragma once

#include "td32/OutsideLibraries.h"

// `mfpRoot` is the settings' root under HKLM; the values go to its "\MFP\Button Information" key,
// created when missing. A paper size of 0 in `record` is replaced (in the record too) by the low
// byte of `defaultPaperSize`. False when the key cannot be created or a value cannot be written.
bool WriteButtonSettings(const char* mfpRoot, ButtonRecord& record, DWORD defaultPaperSize);
