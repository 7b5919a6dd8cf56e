// scanner-sim: drives the simulated scanner of SCANDRV.DLL from another process.
//
//   scanner-sim OPERATION [ARGUMENTS] [OPERATION [ARGUMENTS] ...]
//
// Operations run in the order given; the exit code is 0 when all of them succeeded.
#include "components/scandrv/SimulatorState.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char Usage[] =
    "usage: scanner-sim OPERATION [ARGUMENTS] ...\n"
    "  reset                        no button held, no failures, flags 0, empty log\n"
    "  hold N                       scanner button N is held down\n"
    "  release                      no button is held\n"
    "  press N [MS]                 hold button N for MS milliseconds (default 300), then release\n"
    "  status COMMAND VALUE [COUNT] COMMAND returns VALUE for its next COUNT calls (default: always);\n"
    "                               VALUE 0 ends a forced status\n"
    "  capability FLAGS             capability flags of command 2 (4: multifunction panel)\n"
    "  device FLAGS                 device flags of command 29 (2: presses come with a record)\n"
    "  record CODE [COPIES ZOOM BRIGHTNESS QUALITY PAPER-SIZE BACKGROUND PAPER-TYPE COLOR-TABLE]\n"
    "                               the next command 32 reports a press with these settings\n"
    "  show                         print the state\n"
    "  log                          print the commands received, oldest first\n"
    "  watch SECONDS                print the commands as they arrive, for SECONDS seconds\n"
    "  wait COMMAND MS              wait up to MS milliseconds for COMMAND to arrive (exit code 1 if not)\n";

class Arguments {
  public:
    Arguments(int count, char** values) : count_(count), values_(values) {}
    bool AtEnd() const { return next_ >= count_; }
    const char* Word() { return AtEnd() ? nullptr : values_[next_++]; }
    // The next argument as a number (decimal, or hexadecimal with 0x).
    bool Number(long& value) {
        if (AtEnd()) {
            return false;
        }
        char* end = nullptr;
        errno = 0;
        value = std::strtol(values_[next_], &end, 0);
        if (errno != 0 || end == values_[next_] || *end != '\0') {
            return false;
        }
        ++next_;
        return true;
    }
    // An optional number: absent or not a number leaves `value` and the position alone.
    void OptionalNumber(long& value) {
        long parsed = 0;
        if (!AtEnd() && Number(parsed)) {
            value = parsed;
        }
    }

  private:
    int count_;
    char** values_;
    int next_ = 1;
};

void PrintEntry(const LoggedCommand& entry) {
    std::printf("#%lu command %u status %d record %02X %02X %02X %02X\n",
                static_cast<unsigned long>(entry.sequence), entry.command, entry.status, entry.record[0],
                entry.record[1], entry.record[2], entry.record[3]);
}

// Prints the logged commands after `after`; returns the last sequence printed.
uint32_t PrintLog(const SimulatorConnection& connection, uint32_t after) {
    SimulatorConnection::Lock lock(connection);
    const SimulatorState& state = connection.state();
    uint32_t first = state.commandCount > CommandLogLength ? state.commandCount - CommandLogLength + 1 : 1;
    if (after + 1 > first) {
        first = after + 1;
    }
    for (uint32_t sequence = first; sequence <= state.commandCount; ++sequence) {
        PrintEntry(state.log[(sequence - 1) % CommandLogLength]);
    }
    std::fflush(stdout);
    return state.commandCount;
}

void PrintState(const SimulatorState& state) {
    std::printf("held button %d\ncapability flags 0x%lX\ndevice flags 0x%X\n", state.heldButton,
                static_cast<unsigned long>(state.capabilityFlags), state.deviceFlags);
    for (unsigned command = 0; command < SimulatedCommandCount; ++command) {
        const ForcedStatus& forced = state.forced[command];
        if (forced.remaining != 0 && forced.status != 0) {
            std::printf("command %u returns %d %s\n", command, forced.status,
                        forced.remaining < 0 ? "always"
                                             : (std::to_string(forced.remaining) + " more times").c_str());
        }
    }
    if (state.pressPending != 0) {
        std::printf("press pending with button code %u\n", state.buttonRecord.buttonCode);
    }
    std::printf("commands received %lu\n", static_cast<unsigned long>(state.commandCount));
}

bool WaitForCommand(const SimulatorConnection& connection, long command, long milliseconds) {
    uint32_t seen;
    {
        SimulatorConnection::Lock lock(connection);
        seen = connection.state().commandCount;
    }
    DWORD start = GetTickCount();
    for (;;) {
        {
            SimulatorConnection::Lock lock(connection);
            const SimulatorState& state = connection.state();
            for (; seen < state.commandCount; ++seen) {
                if (state.log[seen % CommandLogLength].command == command) {
                    return true;
                }
            }
        }
        if (GetTickCount() - start >= static_cast<DWORD>(milliseconds)) {
            return false;
        }
        Sleep(10);
    }
}

bool SetRecord(SimulatorState& state, Arguments& arguments) {
    long code = 0;
    if (!arguments.Number(code)) {
        return false;
    }
    long fields[9] = {code, 1, 100, 0, 0, 0, 0, 0, 0};
    for (int i = 1; i < 9; ++i) {
        arguments.OptionalNumber(fields[i]);
    }
    ButtonRecord record = {};
    record.buttonCode = static_cast<uint8_t>(fields[0]);
    record.copies = static_cast<uint8_t>(fields[1]);
    record.zoom = static_cast<uint16_t>(fields[2]);
    record.brightness = static_cast<int8_t>(fields[3]);
    record.quality = static_cast<uint8_t>(fields[4]);
    record.paperSize = static_cast<uint8_t>(fields[5]);
    record.autoBackgroundControl = static_cast<uint8_t>(fields[6]);
    record.paperType = static_cast<uint8_t>(fields[7]);
    record.colorTable = static_cast<uint8_t>(fields[8]);
    state.buttonRecord = record;
    state.pressPending = 1;
    return true;
}

// One operation; false when its arguments are wrong or it did not succeed.
bool RunOperation(const char* operation, Arguments& arguments, const SimulatorConnection& connection) {
    SimulatorState& state = connection.state();
    long first = 0;
    long second = 0;
    if (std::strcmp(operation, "reset") == 0) {
        SimulatorConnection::Lock lock(connection);
        ResetSimulatorState(state);
    } else if (std::strcmp(operation, "hold") == 0 && arguments.Number(first)) {
        SimulatorConnection::Lock lock(connection);
        state.heldButton = static_cast<int16_t>(first);
    } else if (std::strcmp(operation, "release") == 0) {
        SimulatorConnection::Lock lock(connection);
        state.heldButton = 0;
    } else if (std::strcmp(operation, "press") == 0 && arguments.Number(first)) {
        long milliseconds = 300;
        arguments.OptionalNumber(milliseconds);
        {
            SimulatorConnection::Lock lock(connection);
            state.heldButton = static_cast<int16_t>(first);
        }
        Sleep(static_cast<DWORD>(milliseconds));
        SimulatorConnection::Lock lock(connection);
        state.heldButton = 0;
    } else if (std::strcmp(operation, "status") == 0 && arguments.Number(first) && arguments.Number(second)) {
        long count = -1;
        arguments.OptionalNumber(count);
        if (first < 0 || first >= static_cast<long>(SimulatedCommandCount)) {
            return false;
        }
        SimulatorConnection::Lock lock(connection);
        state.forced[first] = ForcedStatus{static_cast<int16_t>(second), static_cast<int32_t>(count)};
    } else if (std::strcmp(operation, "capability") == 0 && arguments.Number(first)) {
        SimulatorConnection::Lock lock(connection);
        state.capabilityFlags = static_cast<uint32_t>(first);
    } else if (std::strcmp(operation, "device") == 0 && arguments.Number(first)) {
        SimulatorConnection::Lock lock(connection);
        state.deviceFlags = static_cast<uint16_t>(first);
    } else if (std::strcmp(operation, "record") == 0) {
        SimulatorConnection::Lock lock(connection);
        return SetRecord(state, arguments);
    } else if (std::strcmp(operation, "show") == 0) {
        SimulatorConnection::Lock lock(connection);
        PrintState(state);
    } else if (std::strcmp(operation, "log") == 0) {
        PrintLog(connection, 0);
    } else if (std::strcmp(operation, "watch") == 0 && arguments.Number(first)) {
        uint32_t seen = PrintLog(connection, 0);
        DWORD start = GetTickCount();
        while (GetTickCount() - start < static_cast<DWORD>(first) * 1000) {
            Sleep(50);
            seen = PrintLog(connection, seen);
        }
    } else if (std::strcmp(operation, "wait") == 0 && arguments.Number(first) && arguments.Number(second)) {
        return WaitForCommand(connection, first, second);
    } else {
        std::fprintf(stderr, "scanner-sim: cannot run '%s' with these arguments\n%s", operation, Usage);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments(argc, argv);
    if (arguments.AtEnd()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    SimulatorConnection connection;
    if (!connection.Open()) {
        std::fputs("scanner-sim: the simulator state cannot be opened\n", stderr);
        return 1;
    }
    while (const char* operation = arguments.Word()) {
        if (!RunOperation(operation, arguments, connection)) {
            return 1;
        }
    }
    return 0;
}
