#include "install/config/MachineFolders.h"

#include <windows.h>

namespace {

std::string DriveOf(const char* folder) {
    return std::string(folder).substr(0, 2);
}

} // namespace

std::string WindowsDrive() {
    char folder[MAX_PATH] = "";
    GetWindowsDirectoryA(folder, MAX_PATH);
    return DriveOf(folder);
}

std::string SystemDrive() {
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return DriveOf(folder);
}

std::string ProgramFilesFolder(const std::string& drive) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return drive + "\\Program Files";
    // One byte more than the value may take, so that the text always ends inside the buffer.
    char folder[MAX_PATH + 1] = "";
    DWORD size = MAX_PATH;
    LONG status =
        RegQueryValueExA(key, "ProgramFilesDir", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return drive + "\\Program Files";
    return std::string(folder, strnlen(folder, size));
}
