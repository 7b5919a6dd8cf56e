#include "td32/startup/InstanceBlock.h"

namespace {

const char BlockName[] = "Td32InstanceBlock";
// Held by the one instance for its whole life; the system drops it with the process.
const char InstanceMutexName[] = "Td32SingleInstance";

InstanceValues privateValues = {};

} // namespace

InstanceValues* InstanceBlock = &privateValues;

void OpenInstanceBlock() {
    // A new mapping is zero-filled: no panel, not busy, no tray icon.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(InstanceValues), BlockName);
    if (mapping == nullptr) {
        return;
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(InstanceValues));
    if (view != nullptr) {
        InstanceBlock = static_cast<InstanceValues*>(view);
    }
}

HWND RunningPanel() {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(InstanceBlock->panelWindow));
}

void SetRunningPanel(HWND panel) {
    InstanceBlock->panelWindow = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(panel));
}

bool ClaimSingleInstance() {
    // Creating a named object either makes it or finds it, atomically: of any number of starts
    // at the same moment exactly one makes it.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, InstanceMutexName);
    if (mutex == nullptr) {
        // Without the named object only the shared values can tell.
        return RunningPanel() == nullptr;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    return true;
}
