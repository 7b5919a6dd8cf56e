#include "install/screens/SystemRestart.h"

#include <windows.h>

void RequestSystemRestart() {
    ExitWindowsEx(EWX_REBOOT, 0);
}
