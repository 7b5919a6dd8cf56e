// The installation runner's cost: how much longer one record takes through install.exe (press of
// the install button to the screen back at the front) than the same setup program started and
// waited for by this program, in run modes 1 and 0 (runs interleaved, medians); and the CPU time
// install.exe uses while one setup program runs for ten seconds in each mode.
//   runner-bench [RUNS]
#include "install/app/bench/BenchClock.h"
#include "install/app/tests/FixtureDisc.h"
#include "install/res/ResourceIds.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Registry.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

constexpr const char* kStub = "Apps\\PhotoDesk\\Setup.exe";

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * (values.size() - 1);
    const size_t low = static_cast<size_t>(at), high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - low);
}

double Median(const std::vector<double>& values) {
    return Quantile(values, 0.5);
}

HWND ScreenWith(DWORD processId, int controlId, unsigned timeoutMs) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            for (HWND window : findTopLevelWindows({"", "#32770", processId}))
                if (findControl(window, controlId))
                    return (found = window) != nullptr;
            return false;
        },
        timeoutMs);
    return found;
}

// Milliseconds of kernel and user time the process has used.
double CpuMilliseconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

// install.exe on the fixture with one application whose record runs the stand-in with these
// parameters; its key is never written, so the row stays chosen and runs at every press.
class Installer {
  public:
    Installer(FixtureDisc& disc, int mode, const std::string& setupParameters) {
        const std::string model = disc.Models().front();
        const std::string folder = disc.ModelFolder(model);
        const std::string key = disc.RegistryRoot() + "\\BENCHROW";
        const std::string record =
            "1,%4\\" + key + "," + std::to_string(mode) + ",0," + kStub + "," + setupParameters;
        disc.SetApIni(model, "APPLICATION", "BENCH", record.c_str());
        disc.SetApIni(model, "APPLICATION", "BENCH SIZES", "1");
        disc.SetText("English", "STANDARD", "OPTION", "BENCH", folder);
        disc.SetText("English", "STANDARD", "BENCH", "$05,Bench,Bench", folder);
        disc.SetText("English", "CUSTOM", "OPTION", "", folder);
        disc.ConnectScanner(model);
        writeRegistryDword(HKEY_CURRENT_USER, disc.DeviceKey(model), "INSTALLED", 1);
        if (!disc.StartInstaller(m_process))
            return;
        HWND menu = ScreenWith(m_process.id(), IDC_MAIN_INSTALL_SOFTWARE, 20000);
        if (!menu)
            return;
        pressButton(findControl(menu, IDC_MAIN_INSTALL_SOFTWARE));
        m_screen = ScreenWith(m_process.id(), IDC_SELECT_INSTALL, 20000);
        waitUntil([&] { return m_screen && IsWindowVisible(m_screen); });
        Sleep(500);
    }
    bool Ready() const { return m_screen != nullptr; }
    HANDLE Process() const { return m_process.handle(); }

    // One press of the install button until the screen is back; milliseconds. duringRun is called
    // once the screen is minimised.
    template <class DuringRun> double Press(DuringRun duringRun) {
        const double start = Now();
        pressButton(findControl(m_screen, IDC_SELECT_INSTALL));
        while (!IsIconic(m_screen))
            Sleep(0);
        duringRun();
        while (IsIconic(m_screen) || !IsWindowEnabled(m_screen))
            Sleep(1);
        return Now() - start;
    }

  private:
    ChildProcess m_process;
    HWND m_screen = nullptr;
};

// The stand-in with these parameters started through the shell and waited for; milliseconds.
} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    FixtureDisc disc("runner-bench");
    const std::string stub = disc.Path(kStub);
    const std::string key = "/KEY=\"HKCU\\" + disc.RegistryRoot() + "\\BENCHSETUP\"";

    for (int mode : {1, 0}) {
        const std::string parameters = key + " /SHOW=0" + (mode == 0 ? " /NOTIFY" : "");
        Installer installer(disc, mode, parameters);
        if (!installer.Ready()) {
            fprintf(stderr, "no selection screen\n");
            return 1;
        }
        std::vector<double> runner, baseline, pairs;
        for (int i = 0; i < runs; ++i) {
            baseline.push_back(ShellRunTime(stub, parameters));
            runner.push_back(installer.Press([] {}));
            pairs.push_back(runner.back() - baseline.back());
            Sleep(200);
        }
        const double overhead = Median(runner) - Median(baseline);
        printf("mode %d: runner %.1f ms, setup alone %.1f ms (medians of %d), overhead %.1f ms%s\n", mode,
               Median(runner), Median(baseline), runs, overhead,
               mode == 0 ? " including the 600 ms drain" : "");
        // The spread: each press against the setup started alone just before it.
        printf(
            "mode %d: press minus its setup alone: median %.1f ms, quartiles %.1f-%.1f, extremes %.1f-%.1f\n",
            mode, Median(pairs), Quantile(pairs, 0.25), Quantile(pairs, 0.75), Quantile(pairs, 0),
            Quantile(pairs, 1));
        if (mode == 0)
            printf("mode 0: overhead beyond the drain %.1f ms\n", overhead - 600);
    }

    // The whole run, and the six seconds in its middle when only the wait goes on.
    for (int mode : {0, 1}) {
        const std::string parameters = key + " /SHOW=10000" + (mode == 0 ? " /NOTIFY" : "");
        Installer installer(disc, mode, parameters);
        if (!installer.Ready())
            return 1;
        const double before = CpuMilliseconds(installer.Process());
        double waitStart = 0, waitEnd = 0;
        const double took = installer.Press([&] {
            Sleep(2000);
            waitStart = CpuMilliseconds(installer.Process());
            Sleep(6000);
            waitEnd = CpuMilliseconds(installer.Process());
        });
        const double used = CpuMilliseconds(installer.Process()) - before;
        printf(
            "mode %d: install.exe used %.1f ms of CPU during the %.0f ms run (%.2f %%), %.1f ms in the 6 s "
            "of waiting alone (%.2f %%)\n",
            mode, used, took, 100.0 * used / took, waitEnd - waitStart, 100.0 * (waitEnd - waitStart) / 6000);
    }
    return 0;
}
