// The disc's pointer for buttons and links, shared by the controls instead of one load per control.
#pragma once

#include <windows.h>

// "Hand.cur" in the current model's folder (DataFolder), loaded by the first control that asks for
// it and destroyed when the last of the controls that asked gives it back; null when the disc has
// none.
HCURSOR AcquireHandCursor();
void ReleaseHandCursor();

// Holds the pointer for its own life, so that the controls of one screen after another (the main
// menus of a language switch) find it loaded.
class HandCursorHold {
  public:
    HandCursorHold() { AcquireHandCursor(); }
    ~HandCursorHold() { ReleaseHandCursor(); }
    HandCursorHold(const HandCursorHold&) = delete;
    HandCursorHold& operator=(const HandCursorHold&) = delete;
};
