// The program-wide state fixed at start-up, one of each per process, used by every part of td32.
#pragma once

#include "td32/OutsideLibraries.h"

#include <windows.h>

#include <cstdint>

const size_t ShortTextCapacity = 80;
const size_t PathCapacity = 260;
const size_t IniTextCapacity = 100;

extern HINSTANCE ProgramInstance;
// Folder of the executable's long path, with its last backslash.
extern char ModuleFolder[PathCapacity];
// From Module.ini: put in front of each scanner sub-key name, and the multifunction settings' root.
extern char RegPrefix[IniTextCapacity];
extern char MfpRoot[IniTextCapacity];

// The chosen scanner: its open key (the user's copy when there is one), its path relative to both
// roots, its "Trigdesk" sub-key (read and write) and that sub-key's path under HKLM.
extern HKEY ScannerKey;
extern char ScannerPath[PathCapacity];
extern HKEY TrigdeskKey;
extern char TrigdeskPath[PathCapacity];

extern char ProductName[ShortTextCapacity];
// Caption of every window and message box: "Trigdesk" unless the settings name another.
extern char Caption[ShortTextCapacity];
extern bool IsXpOrLater;

extern HMODULE ResourceLibrary;
extern HMODULE SkinLibrary;
extern HMODULE ScannerLibrary; // null once unloaded (also at the end of a session)
extern HMODULE MusicLibrary;
extern SkinDispatcherProc Vdxcomm_Dispatcher;
extern SkinCreateDialogProc Vdxcomm_CreateDialog;
extern SkinDestroyDialogProc Vdxcomm_DestroyDialog;
extern ScannerCommanderProc ScannerCommander;

// Reported by the skin library when it opens; a scanning program's notices arrive under it.
extern UINT ScannerMessage;
extern uint32_t CapabilityFlags;
extern uint16_t DeviceFlags;
// The block of the start-up command sequence, used again when the session ends.
extern ScannerCommandBlock StartupCommandBlock;

extern char ScannerErrorText[PathCapacity];
extern char MissingComponentFormat[PathCapacity];

// A program installed to replace the panel: its "Replacer" key stays open.
extern bool ReplacerMode;
extern HKEY ReplacerKey;

// Sub-menu 0 of menus 118 and 103, and the loaded menus themselves.
extern HMENU PanelMenu;
extern HMENU TrayMenu;
extern HMENU PanelMenuBar;
extern HMENU TrayMenuBar;

inline bool HasMfpFeature() {
    return (CapabilityFlags & MfpFeature) != 0;
}
inline bool HasButtonInfoFeature() {
    return (DeviceFlags & ButtonInfoFeature) != 0;
}

// Sends one command to the scanner driver in `block`; returns the status.
int16_t SendScannerCommand(ScannerCommandBlock& block, uint16_t command, void* parameter = nullptr);

// One skin library command with the fields it needs; returns the library's result.
LONG DispatchSkin(uint32_t command, HWND window = nullptr, uint32_t controlId = 0, uint32_t value = 0,
                  void* pointer = nullptr, HDC deviceContext = nullptr);
