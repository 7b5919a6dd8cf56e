#include "install/detect/ShellOpen.h"

#include <shellapi.h>

HANDLE ShellOpen(const std::string& file, const char* parameters) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info))
        return nullptr;
    return info.hProcess;
}

long long ShellOpenAndWait(const std::string& file) {
    HANDLE process = ShellOpen(file);
    if (!process)
        return -1;
    long long result = -1;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode))
        result = exitCode;
    CloseHandle(process);
    return result;
}
