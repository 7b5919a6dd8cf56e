#include "install/screens/SystemRestart.h"

#include <windows.h>

void RequestSystemRestart() {
    ExitWindowsEx(EWX_REBOOT, 0);
}

unsigned long RequestInstallationRestart() {
    constexpr DWORD reason =
        SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION | SHTDN_REASON_FLAG_PLANNED;
    // Bound late: Windows before XP lacks it, and takes the completion screen's request instead.
    using Initiate = BOOL(WINAPI*)(LPSTR, LPSTR, DWORD, BOOL, BOOL, DWORD);
    const auto initiate = reinterpret_cast<Initiate>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("advapi32.dll"), "InitiateSystemShutdownExA")));
    const BOOL requested =
        initiate ? initiate(nullptr, nullptr, 0, FALSE, TRUE, reason) : ExitWindowsEx(EWX_REBOOT, reason);
    return requested ? ERROR_SUCCESS : GetLastError();
}
