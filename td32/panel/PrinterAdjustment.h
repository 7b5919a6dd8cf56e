// The one-time change to the stored defaults of the scanner's printer, made on the first run.
#pragma once

#include <windows.h>

// Reads "Printer Name" of the machine's scanner key, checks that the printer exists and changes
// its "Default DevMode" by one byte.
void AdjustScannerPrinter(HWND panel);
