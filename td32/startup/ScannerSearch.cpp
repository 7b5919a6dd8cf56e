#include "td32/startup/ScannerSearch.h"

#include "td32/registry/KeyTreeCopy.h"
#include "td32/registry/RegistryValues.h"
#include "td32/registry/StoredText.h"
#include "td32/startup/ProgramState.h"

#include <cstdio>

namespace {

// Read and write where the user may write (the reminder and the settings are stored through
// these keys), read only where not.
HKEY OpenScannerKey(HKEY root, const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ | KEY_WRITE, &key) == ERROR_SUCCESS) {
        return key;
    }
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        return key;
    }
    return nullptr;
}

bool WindowsIsXpOrLater() {
    DWORD version = GetVersion();
    DWORD major = LOBYTE(LOWORD(version));
    DWORD minor = HIBYTE(LOWORD(version));
    return major > 5 || (major == 5 && minor >= 1);
}

// The candidate `name` under the machine's scanner key `scanners`; true when it qualifies and the
// program-wide scanner state is set from it.
bool TryScanner(HKEY scanners, const char* name) {
    HKEY machineKey = OpenScannerKey(scanners, name);
    if (machineKey == nullptr) {
        return false;
    }
    char systemDirectory[PathCapacity];
    if (!ReadString(machineKey, "System Directory", systemDirectory, sizeof systemDirectory)) {
        RegCloseKey(machineKey);
        return false;
    }
    IsXpOrLater = WindowsIsXpOrLater();
    char driverPath[PathCapacity] = "";
    bool hasDriverPath = ReadString(machineKey, "Driver Registry Path", driverPath, sizeof driverPath);
    char candidate[PathCapacity];
    if (!FormatBounded(candidate, sizeof candidate, "%s%s", RegPrefix, name)) {
        RegCloseKey(machineKey);
        return false;
    }
    HKEY userKey = OpenScannerKey(HKEY_CURRENT_USER, candidate);
    if (userKey == nullptr && CopyKeyTree(HKEY_LOCAL_MACHINE, candidate, HKEY_CURRENT_USER, candidate)) {
        userKey = OpenScannerKey(HKEY_CURRENT_USER, candidate);
    }
    if (hasDriverPath) {
        MirrorToUser(driverPath);
    }
    HKEY scannerKey = machineKey;
    if (userKey != nullptr) {
        RegCloseKey(machineKey);
        scannerKey = userKey;
    }
    HKEY trigdeskKey = nullptr;
    if (RegOpenKeyExA(scannerKey, "Trigdesk", 0, KEY_READ | KEY_WRITE, &trigdeskKey) != ERROR_SUCCESS) {
        RegCloseKey(scannerKey);
        return false;
    }
    ScannerKey = scannerKey;
    TrigdeskKey = trigdeskKey;
    ReadString(ScannerKey, "Product Name", ProductName, sizeof ProductName);
    std::snprintf(ScannerPath, sizeof ScannerPath, "%s", candidate);
    std::snprintf(TrigdeskPath, sizeof TrigdeskPath, "%s\\Trigdesk", ScannerPath);
    return true;
}

} // namespace

void MirrorToUser(const char* path) {
    HKEY userKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &userKey) == ERROR_SUCCESS) {
        RegCloseKey(userKey);
        return;
    }
    CopyKeyTree(HKEY_LOCAL_MACHINE, path, HKEY_CURRENT_USER, path);
}

bool FindScanner() {
    MirrorToUser(RegPrefix);
    HKEY scanners = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, RegPrefix, 0, KEY_READ, &scanners) != ERROR_SUCCESS) {
        return false;
    }
    DWORD count = 0;
    DWORD longestName = 0;
    bool found = false;
    if (RegQueryInfoKeyA(scanners, nullptr, nullptr, nullptr, &count, &longestName, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
        longestName < PathCapacity) {
        for (DWORD index = count; index-- > 0 && !found;) {
            char name[PathCapacity];
            DWORD nameLength = sizeof name;
            if (RegEnumKeyExA(scanners, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) ==
                ERROR_SUCCESS) {
                found = TryScanner(scanners, name);
            }
        }
    }
    RegCloseKey(scanners);
    return found;
}
