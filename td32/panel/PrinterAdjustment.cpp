#include "td32/panel/PrinterAdjustment.h"

#include "td32/panel/DevModeChange.h"
#include "td32/registry/RegistryValues.h"
#include "td32/registry/StoredText.h"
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

typedef BOOL(WINAPI* OpenPrinterProc)(LPSTR, LPHANDLE, LPPRINTER_DEFAULTSA);
typedef LONG(WINAPI* DocumentPropertiesProc)(HWND, HANDLE, LPSTR, PDEVMODEA, PDEVMODEA, DWORD);
typedef BOOL(WINAPI* ClosePrinterProc)(HANDLE);

// The spooler's library is loaded only on the first run, the one start that needs it, and from the
// system folder by its full path.
HMODULE LoadSpooler() {
    char path[PathCapacity] = "";
    const UINT length = GetSystemDirectoryA(path, sizeof path);
    if (length == 0 || length >= sizeof path ||
        !FormatBounded(path + length, sizeof path - length, "\\winspool.drv")) {
        return nullptr;
    }
    return LoadLibraryA(path);
}

bool PrinterExists(HWND panel, char* name) {
    HMODULE spooler = LoadSpooler();
    if (spooler == nullptr) {
        return false;
    }
    auto openPrinter = LookUpExport<OpenPrinterProc>(spooler, "OpenPrinterA");
    auto documentProperties = LookUpExport<DocumentPropertiesProc>(spooler, "DocumentPropertiesA");
    auto closePrinter = LookUpExport<ClosePrinterProc>(spooler, "ClosePrinter");
    HANDLE printer = nullptr;
    const bool exists = openPrinter != nullptr && documentProperties != nullptr && closePrinter != nullptr &&
                        openPrinter(name, &printer, nullptr);
    if (exists) {
        documentProperties(panel, printer, name, nullptr, nullptr, 0);
        closePrinter(printer);
    }
    FreeLibrary(spooler);
    return exists;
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
