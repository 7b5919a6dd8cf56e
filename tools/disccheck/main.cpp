// disc-check [--json] DISC-FOLDER: every problem the installer would meet on the disc, one per
// line as file:line: severity: message in file and line order and a summary line (or as JSON);
// exit status 1 when there is an error, 2 when the command line or the folder is wrong.
#include "tools/disccheck/DiscCheck.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    bool json = false;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            json = true;
        else if (!folder && argv[i][0] != '-')
            folder = argv[i];
        else
            folder = nullptr, i = argc;
    }
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr,
                     "usage: disc-check [--json] DISC-FOLDER\n"
                     "Checks a disc folder (Model.ini at its root) for what the installer would meet.\n");
        return 2;
    }
    const DiscReport report = CheckDisc(DiscTree(folder, folder));
    const std::string summary = SummaryLine(report.models, report.languages, report.errors, report.warnings);
    const std::string output = json ? FindingsJson(report.findings) : FindingsText(report.findings) + summary;
    std::fwrite(output.data(), 1, output.size(), stdout);
    // The JSON stays one array; its summary goes where a pipeline's log is.
    if (json)
        std::fwrite(summary.data(), 1, summary.size(), stderr);
    return report.errors > 0 ? 1 : 0;
}
