#include "components/scandrv/SimulatorState.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string InstanceName() {
    char instance[64] = "";
    DWORD length = GetEnvironmentVariableA("SCANNER_SIM_INSTANCE", instance, sizeof instance);
    std::string name = "ScannerSimulator";
    if (length > 0 && length < sizeof instance) {
        name += "-";
        name += instance;
    }
    return name;
}

} // namespace

void ResetSimulatorState(SimulatorState& state) {
    std::memset(&state, 0, sizeof state);
    state.version = SimulatorStateVersion;
    state.size = sizeof state;
}

SimulatorConnection::~SimulatorConnection() {
    if (state_ != nullptr) {
        UnmapViewOfFile(state_);
    }
    if (mapping_ != nullptr) {
        CloseHandle(mapping_);
    }
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
    }
    if (mutex_ != nullptr) {
        CloseHandle(mutex_);
    }
}

bool SimulatorConnection::Open() {
    if (state_ != nullptr) {
        return true;
    }
    const std::string name = InstanceName();
    mutex_ = CreateMutexA(nullptr, FALSE, (name + "-Lock").c_str());
    if (mutex_ == nullptr) {
        return false;
    }
    Lock lock(*this);
    char folder[MAX_PATH];
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) {
        return false;
    }
    const std::string path = std::string(folder) + name + ".state";
    file_ = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE) {
        return false;
    }
    mapping_ = CreateFileMappingA(file_, nullptr, PAGE_READWRITE, 0, sizeof(SimulatorState),
                                  (name + "-State").c_str());
    if (mapping_ == nullptr) {
        return false;
    }
    auto state = static_cast<SimulatorState*>(
        MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SimulatorState)));
    if (state == nullptr) {
        return false;
    }
    // A new file reads as zeros: nothing has written it yet.
    if (state->version == 0) {
        ResetSimulatorState(*state);
    }
    if (state->version != SimulatorStateVersion || state->size != sizeof(SimulatorState)) {
        UnmapViewOfFile(state);
        return false;
    }
    state_ = state;
    return true;
}

SimulatorConnection::Lock::Lock(const SimulatorConnection& connection) : mutex_(connection.mutex_) {
    // An owner that died leaves the mutex abandoned; the state is still whole word by word.
    WaitForSingleObject(mutex_, INFINITE);
}

SimulatorConnection::Lock::~Lock() {
    ReleaseMutex(mutex_);
}
