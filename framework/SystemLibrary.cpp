#include "framework/SystemLibrary.h"

#include <string>

HMODULE LoadSystemLibrary(const char* name) {
    // The restricted search keeps the side-by-side redirection of a manifest (comctl32 version 6).
    if (HMODULE module = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
        return module;
    // Systems without the restricted search (XP, and Vista and 7 without their update) refuse the flag.
    if (GetLastError() != ERROR_INVALID_PARAMETER)
        return nullptr;
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return nullptr;
    return LoadLibraryA((std::string(folder) + "\\" + name).c_str());
}
