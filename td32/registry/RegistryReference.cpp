#include "td32/registry/RegistryReference.h"

#include "td32/registry/RegistryReferenceText.h"
#include "td32/registry/RegistryValues.h"

namespace {

HKEY ReferenceRoot(int digit) {
    switch (digit) {
    case 1:
        return HKEY_CLASSES_ROOT;
    case 2:
        return HKEY_CURRENT_CONFIG;
    case 3:
        return HKEY_CURRENT_USER;
    case 4:
        return HKEY_LOCAL_MACHINE;
    default:
        return HKEY_USERS;
    }
}

} // namespace

void ResolveRegistryReference(char* text) {
    RegistryReferenceParts parts;
    if (!ParseRegistryReference(text, parts)) {
        return;
    }
    // Reading needs no write access, which a limited user would not get on machine keys.
    HKEY key = nullptr;
    if (RegOpenKeyExA(ReferenceRoot(parts.root), parts.subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return;
    }
    ReadString(key, parts.valueName, text, RegistryReferenceCapacity);
    RegCloseKey(key);
}

bool ProgramExists(char* path) {
    ResolveRegistryReference(path);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}
