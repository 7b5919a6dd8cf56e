// Measures how long programs take from process creation until a visible top-level window of
// theirs exists, and prints the median of several runs for each program side by side.
//   startup-timer RUNS FOLDER PROGRAM [PROGRAM...]
#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/WindowSearch.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// -1 when no window appeared within 20 s.
double TimeToFirstWindow(const std::string& program, const std::string& folder) {
    testsupport::ChildProcess process;
    LARGE_INTEGER start, shown;
    QueryPerformanceCounter(&start);
    if (!process.start(testsupport::quoteArgument(program), folder))
        return -1;
    testsupport::WindowQuery query;
    query.processId = process.id();
    const bool seen =
        testsupport::waitUntil([&] { return testsupport::findTopLevelWindow(query) != nullptr; }, 20000);
    QueryPerformanceCounter(&shown);
    process.kill();
    return seen ? Milliseconds(start, shown) : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup-timer RUNS FOLDER PROGRAM [PROGRAM...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string folder = argv[2];
    std::vector<std::vector<double>> times(argc - 3);
    // Interleaved, so that both programs see the same state of the machine.
    for (int run = 0; run < runs; ++run) {
        for (int p = 3; p < argc; ++p) {
            const double ms = TimeToFirstWindow(argv[p], folder);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no window\n", argv[p]);
                return 1;
            }
            times[p - 3].push_back(ms);
        }
    }
    for (int p = 3; p < argc; ++p)
        std::printf("%-40s median %.1f ms over %d runs\n", argv[p], Median(times[p - 3]), runs);
    return 0;
}
