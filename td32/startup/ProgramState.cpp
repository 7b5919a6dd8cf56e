#include "td32/startup/ProgramState.h"

HINSTANCE ProgramInstance = nullptr;
char ModuleFolder[PathCapacity] = "";
char RegPrefix[IniTextCapacity] = "";
char MfpRoot[IniTextCapacity] = "";

HKEY ScannerKey = nullptr;
char ScannerPath[PathCapacity] = "";
HKEY TrigdeskKey = nullptr;
char TrigdeskPath[PathCapacity] = "";

char ProductName[ShortTextCapacity] = "";
char Caption[ShortTextCapacity] = "Trigdesk";
bool IsXpOrLater = false;

HMODULE ResourceLibrary = nullptr;
HMODULE SkinLibrary = nullptr;
HMODULE ScannerLibrary = nullptr;
HMODULE MusicLibrary = nullptr;
SkinDispatcherProc Vdxcomm_Dispatcher = nullptr;
SkinCreateDialogProc Vdxcomm_CreateDialog = nullptr;
SkinDestroyDialogProc Vdxcomm_DestroyDialog = nullptr;
ScannerCommanderProc ScannerCommander = nullptr;

UINT ScannerMessage = 0;
uint32_t CapabilityFlags = 0;
uint16_t DeviceFlags = 0;
ScannerCommandBlock StartupCommandBlock = {};

char ScannerErrorText[PathCapacity] = "";
char MissingComponentFormat[PathCapacity] = "";

bool ReplacerMode = false;
HKEY ReplacerKey = nullptr;

HMENU PanelMenu = nullptr;
HMENU TrayMenu = nullptr;
HMENU PanelMenuBar = nullptr;
HMENU TrayMenuBar = nullptr;

int16_t SendScannerCommand(ScannerCommandBlock& block, uint16_t command, void* parameter) {
    block.command = command;
    block.status = 0;
    block.parameter = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(parameter));
    ScannerCommander(&block);
    return block.status;
}

LONG DispatchSkin(uint32_t command, HWND window, uint32_t controlId, uint32_t value, void* pointer,
                  HDC deviceContext) {
    DispatcherBlock block = {command, pointer, window, deviceContext, controlId, value, nullptr};
    return Vdxcomm_Dispatcher(&block);
}
