#include "install/detect/PlatformCode.h"
#include "install/detect/PlatformTable.h"

#include <windows.h>

namespace {

bool QueryVersion(WindowsVersion& version) {
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended; // 156 bytes
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) {
        // Systems before NT 4 SP6 know only the short form.
        extended = OSVERSIONINFOEXA{};
        extended.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA); // 148 bytes
        if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)))
            return false;
    }
    version.family = extended.dwPlatformId == VER_PLATFORM_WIN32_NT        ? WindowsVersion::WindowsNT
                     : extended.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? WindowsVersion::Windows95
                                                                           : WindowsVersion::Other;
    version.major = extended.dwMajorVersion;
    version.minor = extended.dwMinorVersion;
    version.productType = extended.wProductType;
    version.suiteMask = extended.wSuiteMask;
    version.serverR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    return true;
}

ProcessorArchitecture QueryArchitecture() {
    // A 32-bit program on 64-bit Windows sees the emulated x86 in GetSystemInfo; the native
    // information exists from XP on and is looked up so older systems still start.
    using NativeInfoFunction = void(WINAPI*)(LPSYSTEM_INFO);
    SYSTEM_INFO info{};
    auto native = reinterpret_cast<NativeInfoFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetNativeSystemInfo")));
    if (native)
        native(&info);
    else
        GetSystemInfo(&info);
    switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
        return ProcessorArchitecture::X86;
    case PROCESSOR_ARCHITECTURE_AMD64:
        return ProcessorArchitecture::Amd64;
    default:
        return ProcessorArchitecture::Other;
    }
}

} // namespace

int QueryPlatformCode() {
    WindowsVersion version;
    if (!QueryVersion(version))
        return 0;
    return PlatformCodeFor(version, QueryArchitecture());
}
