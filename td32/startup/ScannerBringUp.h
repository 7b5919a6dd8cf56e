// Bringing the scanner driver up with its fixed command sequence.
#pragma once

enum class BringUpResult {
    Ready,
    DriverFailed,  // command 0 or 15 failed
    NotReadyTwice, // command 24 failed twice
};

// Sends the sequence with StartupCommandBlock and keeps CapabilityFlags and DeviceFlags.
BringUpResult BringScannerUp();

// After a failed bring-up (once its message is shown): closes the device when it was opened, then
// the driver.
void CloseFailedScanner(BringUpResult result);
