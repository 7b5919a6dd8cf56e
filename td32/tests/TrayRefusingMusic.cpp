// A Music.dll for tests: the notification area of the program that loads it refuses every icon, as
// before a taskbar exists. It replaces that program's import of Shell_NotifyIconA when the program
// asks for its function table.
#include "td32/OutsideLibraries.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

namespace {

BOOL WINAPI RefuseIcon(DWORD, PNOTIFYICONDATAA) {
    return FALSE;
}

LONG __cdecl Initialise(const uint16_t*) {
    return 0;
}

const MusicFunctionTable table = {Initialise};

void ReplaceImport(HMODULE module, const char* library, const char* name, const void* replacement) {
    auto base = reinterpret_cast<BYTE*>(module);
    auto nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) {
            continue;
        }
        auto names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0) {
                continue;
            }
            DWORD protection = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
            slots->u1.Function = reinterpret_cast<DWORD_PTR>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        }
    }
}

} // namespace

extern "C" const MusicFunctionTable* __cdecl MMMUSIC_GetFunctionTable() {
    ReplaceImport(GetModuleHandleA(nullptr), "shell32.dll", "Shell_NotifyIconA",
                  reinterpret_cast<const void*>(&RefuseIcon));
    return &table;
}
