// press_latency: how long after a scanner button press the assigned program's process exists.
//
//   press_latency [PRESSES]
//
// Installs td32.exe with the simulated scanner in a folder of its own (as the end-to-end tests do),
// then presses a button PRESSES times (default 25) for each way the scanner reports presses, and
// prints the median, fastest, 90th percentile and slowest time from the press to the started
// program's creation time, beside the 200 ms poll period:
//   record    a multifunction scanner reports the press with its settings (command 32): timed
//             from the moment the press is reported
//   release   a plain scanner reports the button held (command 10): a press counts once the
//             button is released, so it is timed from the release
#include "components/scandrv/SimulatorState.h"
#include "td32/buttons/tests/InstalledButtonManager.h"
#include "testsupport/Wait.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

ULONGLONG Now() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return static_cast<ULONGLONG>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

enum class Way { Record, Release };

// Milliseconds from each press to the started program's creation.
std::vector<double> Measure(Way way, int presses) {
    InstalledButtonManager manager;
    SimulatorConnection scanner;
    if (!scanner.Open()) {
        std::fprintf(stderr, "press_latency: no simulator\n");
        return {};
    }
    if (way == Way::Record) {
        SimulatorConnection::Lock lock(scanner);
        scanner.state().deviceFlags = ButtonInfoFeature;
    }
    manager.Define("Program", manager.Probe("apps\\program.exe"), 3, true);
    if (!manager.Start()) {
        std::fprintf(stderr, "press_latency: td32 did not start\n");
        return {};
    }
    std::vector<double> latencies;
    std::srand(GetTickCount());
    for (int i = 0; i < presses; ++i) {
        // Presses fall at any point of the poll period.
        Sleep(300 + std::rand() % 200);
        ULONGLONG pressed = 0;
        if (way == Way::Record) {
            SimulatorConnection::Lock lock(scanner);
            ButtonRecord record = {};
            record.buttonCode = 3;
            record.copies = 1;
            scanner.state().buttonRecord = record;
            scanner.state().pressPending = 1;
            pressed = Now();
        } else {
            {
                SimulatorConnection::Lock lock(scanner);
                scanner.state().heldButton = 3;
            }
            Sleep(300);
            SimulatorConnection::Lock lock(scanner);
            scanner.state().heldButton = 0;
            pressed = Now();
        }
        if (!manager.WaitForLaunches(latencies.size() + 1)) {
            std::fprintf(stderr, "press_latency: press %d started nothing\n", i + 1);
            break;
        }
        const Launch launch = manager.Launches().back();
        latencies.push_back((static_cast<double>(launch.createdAt) - static_cast<double>(pressed)) / 10000.0);
        manager.EndProbes();
        testsupport::waitUntil([&] { return !manager.Busy(); }, 5000);
    }
    return latencies;
}

void Report(const char* way, std::vector<double> latencies) {
    if (latencies.empty()) {
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    const size_t n = latencies.size();
    const double median = n % 2 == 1 ? latencies[n / 2] : (latencies[n / 2 - 1] + latencies[n / 2]) / 2;
    std::printf(
        "%-8s presses %zu  median %6.1f ms  fastest %6.1f  p90 %6.1f  slowest %6.1f  (poll period 200 ms)\n",
        way, n, median, latencies.front(), latencies[(n * 9) / 10 < n ? (n * 9) / 10 : n - 1],
        latencies.back());
}

} // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::atoi(argv[1]) : 25;
    if (presses <= 0) {
        std::fprintf(stderr, "usage: press_latency [PRESSES]\n");
        return 2;
    }
    Report("record", Measure(Way::Record, presses));
    Report("release", Measure(Way::Release, presses));
    return 0;
}
