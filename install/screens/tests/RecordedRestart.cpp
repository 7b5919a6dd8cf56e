// Linked into the tests in place of the real restart request.
#include "install/screens/tests/RecordedRestart.h"

#include "install/screens/SystemRestart.h"

#include <windows.h>

#include <vector>

namespace {

// The SE_PRIVILEGE_ENABLED attribute of SeShutdownPrivilege in the process's token.
bool ShutdownPrivilegeEnabled() {
    LUID shutdown{};
    HANDLE token = nullptr;
    if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown) ||
        !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
    std::vector<BYTE> buffer(size ? size : 1);
    bool enabled = false;
    if (GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
        const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
            const LUID& id = privileges->Privileges[i].Luid;
            if (id.LowPart == shutdown.LowPart && id.HighPart == shutdown.HighPart)
                enabled = (privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
        }
    }
    CloseHandle(token);
    return enabled;
}

} // namespace

RecordedRestart& RestartRecord() {
    static RecordedRestart record;
    return record;
}

void RequestSystemRestart() {
    ++RestartRecord().requests;
    RestartRecord().privilegeEnabled = ShutdownPrivilegeEnabled();
}

unsigned long RequestInstallationRestart() {
    RequestSystemRestart();
    return 0;
}

void DisableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}
