// The scanner-button poll: every tick of the panel's 200 ms one-shot timer reads the scanner's
// buttons and posts the start of the definition a press is assigned to.
#include "td32/buttons/ButtonPoll.h"
#include "td32/buttons/ButtonSettingsKey.h"
#include "td32/buttons/MessagePumpingWait.h"
#include "td32/buttons/PressTarget.h"
#include "td32/panel/PanelHooks.h"
#include "td32/panel/PanelState.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/InstanceBlock.h"
#include "td32/startup/ProgramState.h"

namespace {

// First parameter of the scanner message by which a scanning program takes and gives back the
// scanner; the poll leaves the scanner alone meanwhile.
const WPARAM ScannerInUseEvent = 0x80;
const int16_t ScannerUnloaded = -1;

bool PollSuspended = false;
// A read under way: a tick dispatched while a held button is followed must not read again. The
// shared busy value is not set for it, since the quit switch refuses to end td32 while that is set
// and a read that finds no press is no action.
bool ReadingButtons = false;

// The driver library through a block of the poll's own. Held buttons are followed while the panel
// goes on dispatching its messages.
class DriverButtonScanner : public ButtonScanner {
  public:
    int16_t Send(uint16_t command) override {
        // The session's end unloads the driver; a press being followed then reads as lost.
        if (ScannerLibrary == nullptr) {
            return ScannerUnloaded;
        }
        return SendScannerCommand(block_, command);
    }
    uint32_t Milliseconds() override { return GetTickCount(); }
    // An exit chosen during the pause ends the hold: the quit message is left for the main loop.
    bool Pause(uint32_t milliseconds) override {
        return WaitPumpingMessages(nullptr, milliseconds, nullptr) == WaitEnd::TimedOut;
    }

  private:
    ScannerCommandBlock block_ = {};
};

// A press reported with its copy settings (command 32); the settings are written for the copy
// program on scanners with a multifunction panel.
uint8_t ReadRecordedPress() {
    ButtonRecord record = {};
    ScannerCommandBlock block = {};
    if (ScannerLibrary == nullptr || SendScannerCommand(block, ScannerGetButtonInfo, &record) != 0 ||
        record.buttonCode == 0) {
        return 0;
    }
    if (HasMfpFeature()) {
        DWORD defaultPaperSize = 0;
        ReadDword(TrigdeskKey, "Default Paper Size", defaultPaperSize);
        // A key that cannot be written skips the settings only; the program is started all the same.
        WriteButtonSettings(MfpRoot, record, defaultPaperSize);
    }
    return record.buttonCode;
}

uint8_t ReadPress() {
    if (HasButtonInfoFeature()) {
        return ReadRecordedPress();
    }
    DriverButtonScanner scanner;
    return ReadPressedButton(scanner);
}

// True when a definition was found and its start posted; Busy then stays set until it has run.
bool PostLaunchOfPress(HWND panel, uint8_t code) {
    PressTarget target = FindPressTarget(code, HiddenDefinitions, PanelDefinitions);
    if (target.record == nullptr) {
        return false;
    }
    if (target.panel) {
        FocusIndex = target.index;
    }
    return PostMessageA(panel, WM_COMMAND, LaunchCommandId, reinterpret_cast<LPARAM>(target.record)) != FALSE;
}

} // namespace

LRESULT OnScannerEvent(HWND /*panel*/, WPARAM wParam, LPARAM lParam) {
    if (wParam == ScannerInUseEvent) {
        PollSuspended = lParam != 0;
    }
    return 0;
}

void OnPollTimer(HWND panel) {
    const PollStep step =
        DecidePollStep(SessionActive, ReadingButtons || InstanceBlock->busy != 0, PollSuspended);
    if (step == PollStep::Skip) {
        return;
    }
    KillTimer(panel, PollTimerId);
    if (step == PollStep::Read) {
        ReadingButtons = true;
        const uint8_t code = ReadPress();
        ReadingButtons = false;
        if (code != 0) {
            InstanceBlock->busy = 1;
            if (!PostLaunchOfPress(panel, code)) {
                InstanceBlock->busy = 0;
            }
        }
    }
    // Messages are dispatched while a held button is followed: "Button Detect" may have been
    // turned off meanwhile, and then the timer stays off.
    if (ButtonDetect && IsWindow(panel)) {
        SetTimer(panel, PollTimerId, PollPeriodMs, nullptr);
    }
}
