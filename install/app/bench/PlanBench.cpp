// How long /plan takes: install.exe /plan of each disc, from process creation to its exit, the discs'
// runs interleaved, median and range, and each disc's median against the first's.
//   plan-bench RUNS LABEL=DISC-FOLDER [LABEL=DISC-FOLDER ...]
// The plan is made for the first model of the disc's Model.ini [MODEL] (/model), so that no
// scanner needs to be connected; its log goes to a file of the bench's own.
#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"

#include "install/app/bench/BenchClock.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Disc {
    std::string label, folder, model;
    std::vector<double> times;
};

std::string FirstModel(const std::string& folder) {
    char lines[32768] = {};
    GetPrivateProfileSectionA("MODEL", lines, sizeof lines, (folder + "\\Model.ini").c_str());
    const std::string first = lines;
    return first.substr(0, first.find('='));
}

double PlanTime(const Disc& disc, const std::string& log) {
    testsupport::ChildProcess installer;
    const std::string command = testsupport::commandLine(
        {disc.folder + "\\install.exe", "/plan", "/model=" + disc.model, "/log=" + log});
    const double start = Now();
    if (!installer.start(command, disc.folder) || !installer.waitForExit(120000))
        return -1;
    return Now() - start;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plan-bench RUNS LABEL=DISC-FOLDER [LABEL=DISC-FOLDER ...]\n");
        return 2;
    }
    const int runs = std::max(1, atoi(argv[1]));
    std::vector<Disc> discs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        Disc disc;
        disc.label = argument.substr(0, equals);
        disc.folder = argument.substr(equals + 1);
        disc.model = FirstModel(disc.folder);
        if (equals == std::string::npos || disc.model.empty()) {
            std::fprintf(stderr, "%s: no LABEL=DISC-FOLDER with a Model.ini [MODEL]\n", argv[i]);
            return 2;
        }
        discs.push_back(disc);
    }
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string log = std::string(temp) + "plan-bench.log";
    for (int run = 0; run < runs; ++run)
        for (Disc& disc : discs) {
            const double took = PlanTime(disc, log);
            if (took < 0) {
                std::fprintf(stderr, "%s: /plan did not end\n", disc.label.c_str());
                return 1;
            }
            disc.times.push_back(took);
        }
    DeleteFileA(log.c_str());
    const double first = SpreadOf(discs.front().times).median;
    for (const Disc& disc : discs) {
        const Spread s = SpreadOf(disc.times);
        std::printf("%-24s median %8.1f ms (%.1f to %.1f), %.2f of %s\n", disc.label.c_str(), s.median, s.low,
                    s.high, s.median / first, discs.front().label.c_str());
    }
    return 0;
}
