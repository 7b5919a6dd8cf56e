// The simulated scanner's state, in a named shared-memory block that the driver library (in the
// program that uses the scanner) and the scanner-sim control program (in other processes) share.
#pragma once

#include "td32/OutsideLibraries.h"

#include <windows.h>

#include <cstdint>

// Statuses of the simulated driver besides the ones a test sets.
const int16_t StatusUnknownCommand = -1;
const int16_t StatusBadParameter = -2;
const int16_t StatusSimulatorUnavailable = -3;

// Commands are numbered below this.
const unsigned SimulatedCommandCount = 64;
const unsigned CommandLogLength = 256;

struct ForcedStatus {
    int16_t status;    // returned instead of the command's own result while `remaining` is not 0
    int32_t remaining; // calls still to fail; negative: every call
};

struct LoggedCommand {
    uint32_t sequence; // 1 for the first command after a reset
    uint16_t command;
    int16_t status;
    uint8_t record[4]; // first bytes of the command's record after the call
};

const uint32_t SimulatorStateVersion = 1;

struct SimulatorState {
    uint32_t version; // SimulatorStateVersion once initialised
    uint32_t size;    // sizeof(SimulatorState) of the writer
    int16_t heldButton;
    uint16_t deviceFlags;
    uint32_t capabilityFlags;
    ForcedStatus forced[SimulatedCommandCount];
    uint32_t pressPending; // buttonRecord waits for command 32
    ButtonRecord buttonRecord;
    uint32_t commandCount; // sequence of the last logged command
    LoggedCommand log[CommandLogLength];
};

void ResetSimulatorState(SimulatorState& state);

// One process's view of the block. The block is backed by a file in the temporary folder, so the
// state outlives the control program's short runs. SCANNER_SIM_INSTANCE in the environment selects
// a separate block, so tests running at the same time do not share a scanner.
class SimulatorConnection {
  public:
    SimulatorConnection() = default;
    ~SimulatorConnection();
    SimulatorConnection(const SimulatorConnection&) = delete;
    SimulatorConnection& operator=(const SimulatorConnection&) = delete;

    // Maps the block, creating and initialising it when needed; fails when the block was made by
    // an incompatible version of the simulator.
    bool Open();
    bool IsOpen() const { return state_ != nullptr; }

    // Exclusive access for one change or look; other processes wait.
    class Lock {
      public:
        explicit Lock(const SimulatorConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        HANDLE mutex_;
    };

    SimulatorState& state() const { return *state_; }

  private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE mapping_ = nullptr;
    HANDLE mutex_ = nullptr;
    SimulatorState* state_ = nullptr;
};
