// SCANDRV.DLL: a scanner driver command library whose scanner is simulated. What the scanner does
// (buttons held, statuses, flags, the record of a multifunction press) comes from the shared
// simulator state that scanner-sim sets; every command received is logged there.
#include "components/scandrv/SimulatorState.h"

#include <cstring>

namespace {

SimulatorConnection connection;

int16_t FillCapability(const SimulatorState& state, CapabilityRecord* record) {
    std::memset(record, 0, sizeof *record);
    record->recordSize = sizeof *record;
    record->maxResolution = 1200;
    record->bitsPerPixel = 48;
    record->capabilityFlags = state.capabilityFlags;
    return 0;
}

int16_t FillDeviceInfo(const SimulatorState& state, DeviceRecord* record) {
    if (record->recordKind != DeviceRecordKind) {
        return StatusBadParameter;
    }
    std::memset(record, 0, sizeof *record);
    record->recordKind = DeviceRecordKind;
    std::strcpy(record->model, "Simulated Scanner");
    std::strcpy(record->firmware, "1.0");
    record->deviceFlags = state.deviceFlags;
    return 0;
}

// A press is reported once; later calls find no press until the next one.
int16_t TakeButtonRecord(SimulatorState& state, ButtonRecord* record) {
    if (state.pressPending != 0) {
        *record = state.buttonRecord;
        state.pressPending = 0;
    } else {
        std::memset(record, 0, sizeof *record);
    }
    return 0;
}

bool TakesRecord(uint16_t command) {
    switch (command) {
    case ScannerGetCapability:
    case ScannerGetDeviceInfo:
    case ScannerGetButtonInfo:
    case ScannerSetPanelMode:
        return true;
    default:
        return false;
    }
}

int16_t Execute(SimulatorState& state, uint16_t command, void* record) {
    if (TakesRecord(command) && record == nullptr) {
        return StatusBadParameter;
    }
    switch (command) {
    case ScannerOpenDriver:
    case ScannerCloseDriver:
    case ScannerOpenDevice:
    case ScannerCloseDevice:
    case ScannerCheckReady:
    case ScannerQueryPanelState:
        return 0;
    case ScannerGetButton:
        return state.heldButton;
    case ScannerGetCapability:
        return FillCapability(state, static_cast<CapabilityRecord*>(record));
    case ScannerGetDeviceInfo:
        return FillDeviceInfo(state, static_cast<DeviceRecord*>(record));
    case ScannerGetButtonInfo:
        return TakeButtonRecord(state, static_cast<ButtonRecord*>(record));
    case ScannerSetPanelMode:
        // The mode is taken as given; the record comes back unchanged.
        return 0;
    default:
        return StatusUnknownCommand;
    }
}

size_t RecordSize(uint16_t command) {
    switch (command) {
    case ScannerGetCapability:
        return sizeof(CapabilityRecord);
    case ScannerGetDeviceInfo:
        return sizeof(DeviceRecord);
    case ScannerGetButtonInfo:
        return sizeof(ButtonRecord);
    case ScannerSetPanelMode:
        return sizeof(PanelModeRecord);
    default:
        return 0;
    }
}

void Log(SimulatorState& state, uint16_t command, int16_t status, const void* record) {
    LoggedCommand& entry = state.log[state.commandCount % CommandLogLength];
    entry = LoggedCommand{};
    entry.sequence = ++state.commandCount;
    entry.command = command;
    entry.status = status;
    if (record != nullptr) {
        size_t size = RecordSize(command);
        std::memcpy(entry.record, record, size < sizeof entry.record ? size : sizeof entry.record);
    }
}

} // namespace

extern "C" void WINAPI ScannerCommander(ScannerCommandBlock* block) {
    if (!connection.Open()) {
        block->status = StatusSimulatorUnavailable;
        return;
    }
    SimulatorConnection::Lock lock(connection);
    SimulatorState& state = connection.state();
    void* record = reinterpret_cast<void*>(static_cast<uintptr_t>(block->parameter));
    int16_t status;
    ForcedStatus* forced = block->command < SimulatedCommandCount ? &state.forced[block->command] : nullptr;
    if (forced != nullptr && forced->remaining != 0 && forced->status != 0) {
        status = forced->status;
        if (forced->remaining > 0) {
            --forced->remaining;
        }
    } else {
        status = Execute(state, block->command, record);
    }
    block->status = status;
    Log(state, block->command, status, TakesRecord(block->command) ? record : nullptr);
}
