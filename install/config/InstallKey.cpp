#include "install/config/InstallKey.h"

#include "install/config/InstallKeyPath.h"
#include "install/config/Stores.h"

#include <windows.h>

namespace {

bool g_unchanged = false;

bool InstalledValueSet(HKEY key) {
    DWORD installed = 0;
    DWORD size = sizeof installed;
    return RegQueryValueExA(key, "INSTALLED", nullptr, nullptr, reinterpret_cast<BYTE*>(&installed), &size) ==
               ERROR_SUCCESS &&
           installed != 0;
}

} // namespace

int CheckInstallKey(std::string record, bool checkInstalled, int mode) {
    std::optional<InstallKeyPath> path = FindInstallKeyPath(record, AnsiLeadBytes());
    if (!path)
        return kInstallKeyNoRoot;
    HKEY root = path->root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    HKEY key;
    LONG status = RegOpenKeyExA(root, path->key.c_str(), 0, KEY_READ, &key);
    if (status == ERROR_SUCCESS) {
        int result = kInstallKeyPresent;
        if ((mode == kInstallKeyInstalled || checkInstalled) && !InstalledValueSet(key))
            result = kInstallKeyNotInstalled;
        RegCloseKey(key);
        return result;
    }
    if (mode != kInstallKeyCreate || g_unchanged)
        return status;
    status = RegCreateKeyExA(root, path->key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS)
        RegCloseKey(key);
    return status;
}

void KeepInstallKeysUnchanged() {
    g_unchanged = true;
}
