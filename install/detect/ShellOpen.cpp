#include "install/detect/ShellOpen.h"

#include "framework/LateBound.h"

bool ShellOpen(const std::string& file, const std::string& parameters, HANDLE& process, ULONG moreMask) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | moreMask;
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    const bool opened = late::ShellExecuteExA(&info) != FALSE;
    process = opened ? info.hProcess : nullptr;
    return opened;
}

HANDLE ShellOpen(const std::string& file) {
    HANDLE process = nullptr;
    ShellOpen(file, std::string(), process);
    return process;
}

long long ShellOpenAndWait(const std::string& file, const std::string& parameters, ULONG moreMask) {
    HANDLE process = nullptr;
    ShellOpen(file, parameters, process, moreMask);
    if (!process)
        return -1;
    long long result = -1;
    DWORD exitCode = 0;
    if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode))
        result = exitCode;
    CloseHandle(process);
    return result;
}
