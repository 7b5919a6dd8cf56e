// The clock and the summary of the installer's benches: milliseconds from the performance counter,
// a setup program's own run time, and the median with the range of a set of runs.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

inline double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// A program started through the shell as the runner starts a setup, waited for: its milliseconds
// from the start to its end, or -1 when it could not be started.
inline double ShellRunTime(const std::string& file, const std::string& parameters) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOW;
    const double start = Now();
    if (!ShellExecuteExA(&info) || !info.hProcess)
        return -1;
    WaitForSingleObject(info.hProcess, INFINITE);
    const double took = Now() - start;
    CloseHandle(info.hProcess);
    return took;
}

struct Spread {
    double median, low, high;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.front(), values.back()};
}
