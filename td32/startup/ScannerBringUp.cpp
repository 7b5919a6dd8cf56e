#include "td32/startup/ScannerBringUp.h"

#include "td32/startup/ProgramState.h"

namespace {

const DWORD ReadyRetryDelayMs = 1000;
const DWORD PanelModeDelayMs = 3000;

int16_t Send(uint16_t command, void* parameter = nullptr) {
    return SendScannerCommand(StartupCommandBlock, command, parameter);
}

// Scanners that report presses with their settings get their multifunction panel switched over.
void SetUpPanelMode() {
    uint8_t stateNoted = Send(ScannerQueryPanelState) != 0 ? 1 : 0;
    PanelModeRecord mode = {2, stateNoted, 0};
    Send(ScannerSetPanelMode, &mode);
    if (mode.waitRequested != 0) {
        Sleep(PanelModeDelayMs);
    }
    mode = {1, 0, 0};
    Send(ScannerSetPanelMode, &mode);
}

} // namespace

BringUpResult BringScannerUp() {
    if (Send(ScannerOpenDriver) != 0 || Send(ScannerOpenDevice) != 0) {
        return BringUpResult::DriverFailed;
    }
    if (Send(ScannerCheckReady) != 0) {
        Sleep(ReadyRetryDelayMs);
        if (Send(ScannerCheckReady) != 0) {
            return BringUpResult::NotReadyTwice;
        }
    }
    CapabilityRecord capability = {};
    Send(ScannerGetCapability, &capability);
    CapabilityFlags = capability.capabilityFlags;
    DeviceRecord device = {};
    device.recordKind = DeviceRecordKind;
    Send(ScannerGetDeviceInfo, &device);
    DeviceFlags = device.deviceFlags;
    if (HasMfpFeature() && HasButtonInfoFeature()) {
        SetUpPanelMode();
    }
    Send(ScannerCloseDevice);
    return BringUpResult::Ready;
}

void CloseFailedScanner(BringUpResult result) {
    if (result == BringUpResult::NotReadyTwice) {
        Send(ScannerCloseDevice);
    }
    Send(ScannerCloseDriver);
}
