// With install.exe's main menu open: its peak memory, and how long a change of language takes from
// the list's selection to the new menu on the screen (median of several switches back and forth).
//   menu-bench DISC-FOLDER TITLE-A CODE-A TITLE-B CODE-B [SWITCHES]
#include "install/res/ResourceIds.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/WindowSearch.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Selects the language in the menu's list as the user would; the menu reopens in it.
void SelectLanguage(HWND menu, int code) {
    HWND list = testsupport::findControl(menu, IDC_MAIN_LANGUAGE_LIST);
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessageA(list, CB_GETITEMDATA, i, 0) == code) {
            SendMessageA(list, CB_SETCURSEL, i, 0);
            PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list));
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: menu-bench DISC-FOLDER TITLE-A CODE-A TITLE-B CODE-B [SWITCHES]\n");
        return 2;
    }
    const std::string disc = argv[1];
    const std::string titles[] = {argv[2], argv[4]};
    const int codes[] = {std::atoi(argv[3]), std::atoi(argv[5])};
    const int switches = argc > 6 ? std::max(1, std::atoi(argv[6])) : 10;

    testsupport::ChildProcess installer;
    if (!installer.start(testsupport::quoteArgument(disc + "\\install.exe"), disc))
        return 1;
    testsupport::WindowQuery query{titles[0], "", installer.id()};
    HWND menu = testsupport::waitForTopLevelWindow(query, 20000);
    if (!menu) {
        std::fprintf(stderr, "menu-bench: no main menu \"%s\"\n", titles[0].c_str());
        return 1;
    }
    Sleep(500);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(installer.handle(), &memory, sizeof memory);
    std::printf("peak working set with the main menu open: %.1f MB (private: %.1f MB)\n",
                memory.PeakWorkingSetSize / 1048576.0, memory.PagefileUsage / 1048576.0);

    std::vector<double> times;
    for (int i = 0; i < switches; ++i) {
        const int to = (i + 1) % 2;
        const double start = Now();
        SelectLanguage(menu, codes[to]);
        query.title = titles[to];
        HWND next = nullptr;
        testsupport::waitUntil(
            [&] {
                next = testsupport::findTopLevelWindow(query);
                return next && next != menu;
            },
            20000);
        if (!next || next == menu) {
            std::fprintf(stderr, "menu-bench: the menu did not reopen in language %d\n", codes[to]);
            return 1;
        }
        times.push_back(Now() - start);
        menu = next;
        Sleep(200);
    }
    std::sort(times.begin(), times.end());
    std::printf("language switch: median %.1f ms, min %.1f ms, max %.1f ms over %d switches\n",
                times[times.size() / 2], times.front(), times.back(), switches);
    return 0;
}
