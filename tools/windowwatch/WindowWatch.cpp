// Runs a program and saves a screenshot of every window that appears on the screen while it runs
// (including windows of programs it starts), for looking at a headless run afterwards.
//   window-watch OUTPUT-FOLDER SECONDS PROGRAM [ARGUMENT...]
// Ends when the program and everything it started have ended, or after SECONDS.
#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Screenshot.h"
#include "testsupport/WindowSearch.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A file name made of the window's title: letters and digits kept, the rest turned into '-'.
std::string FileNameFor(int index, const std::string& title) {
    std::string name = std::to_string(index) + "-";
    for (unsigned char c : title.empty() ? std::string("untitled") : title)
        name += (c < 0x80 && isalnum(c)) ? static_cast<char>(c) : '-';
    return name.substr(0, 60) + ".png";
}

bool Ignored(HWND window) {
    const std::string cls = testsupport::windowClassName(window);
    return cls == "Shell_TrayWnd" || cls == "Progman" || cls == "tooltips_class32";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window-watch OUTPUT-FOLDER SECONDS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const std::string output = argv[1];
    const DWORD limit = static_cast<DWORD>(std::atoi(argv[2])) * 1000;
    std::vector<std::string> arguments(argv + 3, argv + argc);
    const std::string program = arguments.front();
    const std::string folder = program.substr(0, program.find_last_of("\\/") + 1);
    CreateDirectoryA(output.c_str(), nullptr);

    testsupport::ChildProcess process;
    if (!process.start(testsupport::commandLine(arguments), folder)) {
        std::fprintf(stderr, "window-watch: cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return 1;
    }

    std::set<HWND> seen;
    int shots = 0;
    const DWORD start = GetTickCount();
    DWORD lastActivity = start;
    while (GetTickCount() - start < limit) {
        for (HWND window : testsupport::findTopLevelWindows({})) {
            if (seen.count(window) || Ignored(window))
                continue;
            seen.insert(window);
            Sleep(700); // let it finish painting
            if (!IsWindowVisible(window))
                continue;
            const std::string title = testsupport::windowText(window);
            const std::string path = output + "\\" + FileNameFor(++shots, title);
            if (testsupport::saveWindowPng(window, path))
                std::printf("window-watch: \"%s\" -> %s\n", title.c_str(), path.c_str());
            std::fflush(stdout);
            lastActivity = GetTickCount();
        }
        // The program is gone and nothing new has shown for a while: a restarted copy would have.
        if (!process.running() && testsupport::findTopLevelWindows({}).empty() &&
            GetTickCount() - lastActivity > 5000)
            break;
        Sleep(100);
    }
    process.kill();
    return 0;
}
