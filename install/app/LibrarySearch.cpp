#include "install/app/LibrarySearch.h"

#include <windows.h>

void RestrictLibrarySearch() {
    // Looked up by name: Windows XP has neither function (SetDllDirectory came with XP SP1).
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    using SetDirectory = BOOL(WINAPI*)(LPCSTR);
    if (const auto restrict = reinterpret_cast<SetDefaultDirectories>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories"))))
        if (restrict(LOAD_LIBRARY_SEARCH_SYSTEM32))
            return;
    if (const auto setDirectory = reinterpret_cast<SetDirectory>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryA"))))
        setDirectory("");
}
