// What an unattended run costs beyond its setups: a quiet install of the sample disc's standard list
// (its records as they are, driver included), from process creation to exit, against the sum of the
// same setups' own run times, each started through the shell and waited for by this program with
// the command line the run's own plan gives (runs interleaved, medians and spread).
//   unattended-bench [RUNS]
#include "install/app/tests/FixtureDisc.h"
#include "install/app/tests/InstallerTempFolder.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Registry.h"

#include "install/app/bench/BenchClock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

// The sample records install under these keys; removed so that every run installs them again.
void Uninstall(FixtureDisc& disc, const std::string& model) {
    for (const char* key :
         {"Software\\Veltra\\PhotoDesk", "Software\\Veltra\\DocuScan", "Software\\Veltra\\Trigdesk"})
        deleteRegistryTree(HKEY_LOCAL_MACHINE, key);
    deleteRegistryTree(HKEY_CURRENT_USER, disc.DeviceKey(model));
    disc.ConnectScanner(model);
}

struct Command {
    std::string file, parameters;
};

// "plan: NAME: would run; "file" parameters, disc ..." lines of the log.
std::vector<Command> PlannedCommands(const std::string& log) {
    std::vector<Command> commands;
    const std::string marker = ": would run; \"";
    for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
        const size_t file = at + marker.size();
        const size_t fileEnd = log.find('"', file);
        const size_t end = log.find(", disc ", fileEnd);
        commands.push_back({log.substr(file, fileEnd - file), log.substr(fileEnd + 2, end - fileEnd - 2)});
    }
    return commands;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    FixtureDisc disc("unattended-bench");
    InstallerTempFolder temp;
    const std::string model = disc.Models().front();
    Uninstall(disc, model);

    ChildProcess plan;
    if (!disc.StartInstaller(plan, "/plan") || !plan.waitForExit(60000)) {
        std::fprintf(stderr, "the plan did not run\n");
        return 1;
    }
    const std::vector<Command> commands = PlannedCommands(temp.LogText());
    if (commands.empty()) {
        std::fprintf(stderr, "the plan names no record:\n%s", temp.LogText().c_str());
        return 1;
    }

    std::vector<double> quiet, alone, overhead;
    for (int run = 0; run < runs; ++run) {
        Uninstall(disc, model);
        ChildProcess installer;
        const double start = Now();
        if (!disc.StartInstaller(installer, "/quiet") || !installer.waitForExit(120000))
            return 1;
        quiet.push_back(Now() - start);

        Uninstall(disc, model);
        double sum = 0;
        for (const Command& command : commands)
            sum += ShellRunTime(command.file, command.parameters);
        alone.push_back(sum);
        overhead.push_back((quiet.back() - sum) / static_cast<double>(commands.size()));
    }
    Uninstall(disc, model);
    const Spread q = SpreadOf(quiet), a = SpreadOf(alone), o = SpreadOf(overhead);
    std::printf("%d records, %d runs\n", static_cast<int>(commands.size()), runs);
    std::printf("quiet install.exe:      median %8.1f ms (%.1f to %.1f)\n", q.median, q.low, q.high);
    std::printf("setups alone, summed:   median %8.1f ms (%.1f to %.1f)\n", a.median, a.low, a.high);
    std::printf("overhead per record:    median %8.1f ms (%.1f to %.1f)\n", o.median, o.low, o.high);
    return 0;
}
