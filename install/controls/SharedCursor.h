// The disc's pointer for buttons and links, shared by every control instead of one load per control.
#pragma once

#include <windows.h>

// "Hand.cur" in the current model's folder (DataFolder), loaded once per folder and kept for the
// life of the process; null when the disc has none.
HCURSOR SharedHandCursor();
