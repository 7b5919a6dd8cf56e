#include "td32/buttons/ButtonPoll.h"

namespace {

// Scanner commands of the button reading.
const uint16_t GetButton = 10;
const uint16_t OpenDevice = 15;
const uint16_t CloseDevice = 20;
const uint16_t CheckReady = 24;

// A failed read: reach the scanner again and read once more; the new status is the answer.
int RecoverAndRead(ButtonScanner& scanner, int failed) {
    if (scanner.Send(OpenDevice) != 0) {
        return failed;
    }
    int answer = failed;
    if (scanner.Send(CheckReady) == 0) {
        answer = scanner.Send(GetButton);
    }
    scanner.Send(CloseDevice);
    return answer;
}

// Follows a held button until it is released (the answer stands, or becomes a long press), the
// status turns negative or the program ends (no press).
int FollowHeldButton(ButtonScanner& scanner, int first) {
    const uint32_t start = scanner.Milliseconds();
    int answer = first;
    int status = first;
    for (;;) {
        if (scanner.Milliseconds() - start > LongPressMilliseconds && LongPressCode(status) != 0) {
            answer = LongPressCode(status);
        }
        if (!scanner.Pause(HeldButtonPauseMilliseconds)) {
            return 0;
        }
        status = scanner.Send(GetButton);
        if (status == 0) {
            return answer;
        }
        if (status < 0) {
            return 0;
        }
    }
}

} // namespace

PollStep DecidePollStep(bool sessionActive, bool busy, bool suspended) {
    if (!sessionActive) {
        return PollStep::Skip;
    }
    return busy || suspended ? PollStep::RestartOnly : PollStep::Read;
}

int LongPressCode(int held) {
    return held >= 2 && held <= 6 ? held * 10 : 0;
}

uint8_t ReadPressedButton(ButtonScanner& scanner) {
    int answer = scanner.Send(GetButton);
    if (answer < 0) {
        answer = RecoverAndRead(scanner, answer);
    } else if (answer > 0) {
        answer = FollowHeldButton(scanner, answer);
    }
    // Code 0 is "no press": a status whose low byte is 0 must not reach the definitions that have
    // no button code.
    return answer > 0 ? static_cast<uint8_t>(answer & 0xFF) : 0;
}
