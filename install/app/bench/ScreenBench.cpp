// Screen changes of install.exe as the user sees them: from a press on a screen to the next screen
// complete on the screen, read from the screen's pixels (the screen under the window equals its
// final image, which has then stayed unchanged for a while), beside the installer's own start to its
// complete main menu in the same run. Several disc folders are measured interleaved, run by run in
// rotating order, so that builds can be compared side by side on a shared machine.
//   screen-bench RUNS LABEL=DISC-FOLDER [LABEL=DISC-FOLDER ...]
// With SCREEN_BENCH_SAMPLES set, also appends every sample to that file as "label, step, ms" rows.
// Prints per disc and step the median, the quartiles and the extremes in ms, and the median's
// ratio to the median start of the same disc.
#include "install/res/ResourceIds.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Screenshot.h"
#include "testsupport/WindowSearch.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

constexpr double kSettleMs = 400;
constexpr double kTimeoutMs = 15000;

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::uint64_t Hash(const RgbImage& image) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t v : image.pixels)
        h = (h ^ v) * 1099511628211ull;
    return h ^ (static_cast<std::uint64_t>(image.width) << 32) ^ static_cast<std::uint64_t>(image.height);
}

// The window's screen area, polled until it has not changed for kSettleMs; the time (from start)
// of the first poll that already showed the final image. -1 when it never settled.
double CompleteOnScreen(HWND window, double start) {
    std::vector<std::pair<double, std::uint64_t>> polls;
    double lastChange = Now();
    while (Now() - start < kTimeoutMs) {
        const double t = Now();
        const std::uint64_t hash =
            IsWindowVisible(window) ? Hash(captureScreenRect(windowScreenRect(window))) : 0;
        if (polls.empty() || hash != polls.back().second)
            lastChange = t;
        polls.emplace_back(t - start, hash);
        if (hash != 0 && t - lastChange >= kSettleMs)
            for (const auto& [at, seen] : polls)
                if (seen == hash)
                    return at;
        Sleep(1);
    }
    return -1;
}

// The visible top-level window of the process, other than `except`, that holds the control.
HWND ScreenWith(DWORD processId, int controlId, HWND except, double start) {
    while (Now() - start < kTimeoutMs) {
        for (HWND window : findTopLevelWindows({"", "#32770", processId}))
            if (window != except && findControl(window, controlId))
                return window;
        Sleep(0);
    }
    return nullptr;
}

// The item of the language list that is not selected, chosen as the user would.
bool SelectOtherLanguage(HWND menu) {
    HWND list = findControl(menu, IDC_MAIN_LANGUAGE_LIST);
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    const LRESULT current = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (count < 2)
        return false;
    SendMessageA(list, CB_SETCURSEL, current == 0 ? 1 : 0, 0);
    return PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list)) != FALSE;
}

// One step: a press on the current screen and the control by which the next screen is known.
struct Step {
    const char* name;
    int press;     // a button of the current screen; 0: the language list's other item
    int nextHolds; // a control of the next screen that the current one does not hold
};

// The road through every screen change: first openings (the screen is created) and later ones. The
// main menu is known by its language caption, which no other screen's template holds.
constexpr int kMainMenu = IDC_MAIN_LANGUAGE_CAPTION;
const Step kSteps[] = {
    {"main > install type (first)", IDC_MAIN_INSTALL_SOFTWARE, IDC_TYPE_INTRODUCTION},
    {"install type > standard (first)", IDC_TYPE_STANDARD, IDC_SELECT_INSTALL},
    {"standard > Back > install type", IDC_SELECT_BACK, IDC_TYPE_INTRODUCTION},
    {"install type > custom (first)", IDC_TYPE_CUSTOM, IDC_SELECT_INSTALL},
    {"custom > Back > install type", IDC_SELECT_BACK, IDC_TYPE_INTRODUCTION},
    {"install type > compact (first)", IDC_TYPE_COMPACT, IDC_SELECT_INSTALL},
    {"compact > Back > install type", IDC_SELECT_BACK, IDC_TYPE_INTRODUCTION},
    {"install type > standard (again)", IDC_TYPE_STANDARD, IDC_SELECT_INSTALL},
    {"standard > Back > install type (2)", IDC_SELECT_BACK, IDC_TYPE_INTRODUCTION},
    {"install type > Back > main", IDC_TYPE_BACK, kMainMenu},
    {"main > install type (again)", IDC_MAIN_INSTALL_SOFTWARE, IDC_TYPE_INTRODUCTION},
    {"install type > Back > main (2)", IDC_TYPE_BACK, kMainMenu},
    {"main > documents (first)", IDC_MAIN_DOCUMENTS, IDC_DOC_HEADER},
    {"documents > Back > main", IDC_DOC_BACK, kMainMenu},
    {"main > documents (again)", IDC_MAIN_DOCUMENTS, IDC_DOC_HEADER},
    {"documents > Back > main (2)", IDC_DOC_BACK, kMainMenu},
    {"language switch", 0, kMainMenu},
    {"language switch back", 0, kMainMenu},
};
constexpr const char* kStart = "start > main menu";

using Samples = std::map<std::string, std::vector<double>>;

// One start of the installer and the whole road; false when a screen did not come.
bool RunRoad(const std::string& disc, Samples& samples) {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    ChildProcess installer;
    double start = Now();
    if (!installer.start(quoteArgument(disc + "\\install.exe"), disc))
        return false;
    HWND screen = ScreenWith(installer.id(), kMainMenu, nullptr, start);
    const double started = screen ? CompleteOnScreen(screen, start) : -1;
    if (started < 0)
        return false;
    samples[kStart].push_back(started);
    for (const Step& step : kSteps) {
        Sleep(150);
        start = Now();
        if (step.press)
            pressButton(findControl(screen, step.press));
        else if (!SelectOtherLanguage(screen))
            return false;
        HWND next = ScreenWith(installer.id(), step.nextHolds, screen, start);
        const double took = next ? CompleteOnScreen(next, start) : -1;
        if (took < 0) {
            std::fprintf(stderr, "screen-bench: %s did not complete\n", step.name);
            return false;
        }
        samples[step.name].push_back(took);
        screen = next;
    }
    installer.kill();
    return true;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * (v.size() - 1);
    const size_t low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - low);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen-bench RUNS LABEL=DISC-FOLDER [LABEL=DISC-FOLDER ...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::pair<std::string, std::string>> discs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=');
        if (equals == std::string::npos)
            discs.emplace_back(arg, arg);
        else
            discs.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
    }
    std::vector<Samples> samples(discs.size());
    for (int run = 0; run < runs; ++run)
        for (size_t k = 0; k < discs.size(); ++k) {
            const size_t d = (k + run) % discs.size();
            if (!RunRoad(discs[d].second, samples[d]))
                std::fprintf(stderr, "screen-bench: %s run %d incomplete\n", discs[d].first.c_str(), run);
        }

    // Every sample, for a script that runs the bench in several prefixes by turns and sums them up.
    if (const char* file = std::getenv("SCREEN_BENCH_SAMPLES"))
        if (FILE* out = std::fopen(file, "a")) {
            for (size_t d = 0; d < discs.size(); ++d)
                for (const auto& [step, values] : samples[d])
                    for (double value : values)
                        std::fprintf(out, "%s\t%s\t%.1f\n", discs[d].first.c_str(), step.c_str(), value);
            std::fclose(out);
        }

    std::printf("%-34s", "ms: median [quartiles] (min-max)");
    for (const auto& disc : discs)
        std::printf(" | %-40s", disc.first.c_str());
    std::printf("\n");
    std::vector<std::string> rows{kStart};
    for (const Step& step : kSteps)
        rows.push_back(step.name);
    for (const std::string& row : rows) {
        std::printf("%-34s", row.c_str());
        for (size_t d = 0; d < discs.size(); ++d) {
            const std::vector<double>& v = samples[d][row];
            const std::vector<double>& s = samples[d][kStart];
            if (v.empty() || s.empty()) {
                std::printf(" | %-40s", "-");
                continue;
            }
            char cell[96];
            std::snprintf(cell, sizeof cell, "%6.1f [%5.1f-%5.1f] (%5.1f-%5.1f) %4.2fx", Quantile(v, 0.5),
                          Quantile(v, 0.25), Quantile(v, 0.75), Quantile(v, 0), Quantile(v, 1),
                          Quantile(v, 0.5) / Quantile(s, 0.5));
            std::printf(" | %-40s", cell);
        }
        std::printf("\n");
    }
    return 0;
}
