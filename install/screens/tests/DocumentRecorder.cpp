// Stands in for the program that the shell opens a test document with: appends the document's path
// (its one argument) as a line to the file that SCREENS_OPENED_LOG names, and ends.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* log = std::getenv("SCREENS_OPENED_LOG");
    if (!log || __argc < 2)
        return 1;
    FILE* file = std::fopen(log, "a");
    if (!file)
        return 1;
    std::fprintf(file, "%s\n", __argv[1]);
    std::fclose(file);
    return 0;
}
