// The disc's pointer for buttons and links, shared by the controls instead of one load per control.
#pragma once

#include <windows.h>

// "Hand.cur" in the current model's folder (DataFolder), loaded by the first control that asks for
// it and destroyed when the last of the controls that asked gives it back; null when the disc has
// none.
HCURSOR AcquireHandCursor();
void ReleaseHandCursor();
