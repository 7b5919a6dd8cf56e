// The decisions of the scanner-button poll, apart from the timer and the driver library themselves.
#pragma once

#include <cstdint>

// What one timer tick does.
enum class PollStep {
    Skip,        // the user's session is not connected: nothing, the timer keeps running
    RestartOnly, // an action is running or a scanning program holds the scanner: only re-arm
    Read         // read the buttons, then re-arm
};
PollStep DecidePollStep(bool sessionActive, bool busy, bool suspended);

// The scanner's command interface as the button reading needs it, with the clock and the pause
// between two reads of a held button.
class ButtonScanner {
  public:
    virtual ~ButtonScanner() = default;
    virtual int16_t Send(uint16_t command) = 0; // the command's status
    virtual uint32_t Milliseconds() = 0;        // a clock that may wrap around
    // False when the program is to end: the pause was cut short and no more is to be read.
    virtual bool Pause(uint32_t milliseconds) = 0;
};

// Held this long, buttons 2 to 6 give the long-press codes 20 to 60.
const uint32_t LongPressMilliseconds = 1800;
const uint32_t HeldButtonPauseMilliseconds = 200;

// The code of button `held` when it has been held longer than LongPressMilliseconds: 20 to 60 for
// buttons 2 to 6; 0 for buttons without a long press.
int LongPressCode(int held);

// Reads the buttons through command 10, following a held button until it is released. Returns the
// pressed code (1 to 255), or 0 when no button was pressed, the scanner failed, the button was
// lost before it was released, or the program is ending (a hold is not followed further).
uint8_t ReadPressedButton(ButtonScanner& scanner);
