// What the log costs start-up now that each line is written as it happens: the installer's own
// LogEvent, timed for the first line (which opens the file) and for each line after it, in a fresh
// file per run (medians of RUNS runs of LINES lines, the start-up's typical count before its first
// window).
//   log-bench [RUNS] [LINES]
#include "install/app/InstallLog.h"
#include "install/app/bench/BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;
    const int lines = argc > 2 ? std::max(2, atoi(argv[2])) : 8;
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string path =
        std::string(temp) + "log-bench-" + std::to_string(GetCurrentProcessId()) + ".log";
    const std::string event = "models: the device key exists for SD3200, SD4800";
    // The log opens once per process: each run is a process of its own.
    if (argc > 3) {
        SetLogFile(argv[3]);
        const double start = Now();
        LogEvent(event);
        const double first = Now();
        for (int i = 1; i < lines; ++i)
            LogEvent(event);
        std::printf("%f %f\n", first - start, (Now() - first) / (lines - 1));
        return 0;
    }
    std::vector<double> firsts, others;
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    for (int run = 0; run < runs; ++run) {
        DeleteFileA(path.c_str());
        const std::string command =
            "\"" + std::string(self) + "\" 1 " + std::to_string(lines) + " \"" + path + "\"";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        CreatePipe(&readEnd, &writeEnd, &inherit, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        PROCESS_INFORMATION info{};
        std::vector<char> line(command.begin(), command.end());
        line.push_back('\0');
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &info))
            return 1;
        CloseHandle(writeEnd);
        char output[128] = {};
        DWORD read = 0;
        ReadFile(readEnd, output, sizeof output - 1, &read, nullptr);
        WaitForSingleObject(info.hProcess, INFINITE);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        CloseHandle(readEnd);
        double first = 0, other = 0;
        if (std::sscanf(output, "%lf %lf", &first, &other) == 2) {
            firsts.push_back(first);
            others.push_back(other);
        }
    }
    DeleteFileA(path.c_str());
    if (firsts.empty())
        return 1;
    const double first = SpreadOf(firsts).median, other = SpreadOf(others).median;
    std::printf("first line (opens the file): median %.3f ms\n", first);
    std::printf("each further line:           median %.3f ms\n", other);
    std::printf("%d lines before the first window: %.3f ms\n", lines, first + other * (lines - 1));
    return 0;
}
