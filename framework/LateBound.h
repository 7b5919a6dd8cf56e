// Functions of system DLLs that the programs need only when the user asks for a sound or for the
// shell, bound at their first call instead of imported: under Wine every DLL loaded at start-up
// delays the first window by milliseconds. The common controls are bound too: comctl32 is no
// known DLL of the system, so as an import it would be looked for in the program's folder first.
// Each DLL is loaded from the system folder only. Each function behaves as the Win32 function of
// its name; when its DLL cannot be bound it fails as for a missing file.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>

namespace late {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes);
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);
HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show);

// The folder browser and the COM start-up it needs.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* info);
BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE list, char* path);
HRESULT SHGetMalloc(IMalloc** allocator);

} // namespace late
