// A Music.dll for tests: the notification area of the program that loads it refuses every icon, as
// before a taskbar exists.
#include "td32/tests/PlantedMusic.h"

#include <shellapi.h>

namespace {

BOOL WINAPI RefuseIcon(DWORD, PNOTIFYICONDATAA) {
    return FALSE;
}

} // namespace

void PlantInProgram(HMODULE program) {
    ReplaceImport(program, "shell32.dll", "Shell_NotifyIconA", reinterpret_cast<const void*>(&RefuseIcon));
}
