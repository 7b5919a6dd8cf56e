// The installer's code for the Windows version it runs on (10000-10012: 32-bit, 20000-20006: 64-bit,
// 0: unknown or newer than Windows 7). Platform-free: the caller supplies what the system reported.
#pragma once

#include <cstdint>

struct WindowsVersion {
    enum Family { Windows95, WindowsNT, Other };
    Family family = Other;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint8_t productType = 0; // 1 workstation, 2 domain controller, 3 server
    uint16_t suiteMask = 0;
    bool serverR2 = false; // the SM_SERVERR2 system metric is non-zero
};

enum class ProcessorArchitecture { X86, Amd64, Other };

constexpr uint8_t kWorkstationProduct = 1;

int PlatformCodeFor(const WindowsVersion& version, ProcessorArchitecture architecture);

// Windows 7 on a workstation, 32 or 64 bit: where the installer can install the driver itself.
bool IsWindows7Workstation(int platformCode);
// 64-bit (AMD64) systems.
bool IsAmd64Platform(int platformCode);
