#include "td32/panel/PrinterAdjustment.h"

#include "td32/panel/DevModeChange.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/ProgramState.h"

#include <winspool.h>

#include <cstdio>

namespace {

bool ReadPrinterName(char (&name)[PathCapacity]) {
    HKEY machineKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, ScannerPath, 0, KEY_READ, &machineKey) != ERROR_SUCCESS) {
        return false;
    }
    bool read = ReadString(machineKey, "Printer Name", name, sizeof name);
    RegCloseKey(machineKey);
    return read;
}

bool PrinterExists(HWND panel, char* name) {
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name, &printer, nullptr)) {
        return false;
    }
    DocumentPropertiesA(panel, printer, name, nullptr, nullptr, 0);
    ClosePrinter(printer);
    return true;
}

bool IsNtPlatform() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

} // namespace

void AdjustScannerPrinter(HWND panel) {
    char name[PathCapacity] = "";
    if (!ReadPrinterName(name) || !PrinterExists(panel, name)) {
        return;
    }
    char path[PathCapacity + 64];
    std::snprintf(path, sizeof path, "System\\CurrentControlSet\\Control\\Print\\Printers\\%s", name);
    HKEY printerKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_WRITE, &printerKey) != ERROR_SUCCESS) {
        return;
    }
    DWORD size = 0;
    std::unique_ptr<unsigned char[]> data = ReadBinary(printerKey, "Default DevMode", size);
    if (data != nullptr && ApplyDevModeChange(data.get(), size, DevModeChangeFor(IsNtPlatform()))) {
        WriteBinary(printerKey, "Default DevMode", data.get(), size);
    }
    RegCloseKey(printerKey);
}
