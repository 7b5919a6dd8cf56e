#include "install/detect/PlatformTable.h"

namespace {

using Arch = ProcessorArchitecture;

// A version whose architecture matches no row gives 0: no other version's row can match it.
int NT61(const WindowsVersion& v, Arch arch) {
    const bool workstation = v.productType == kWorkstationProduct;
    if (arch == Arch::X86)
        return workstation ? 10012 : 10011;
    if (arch == Arch::Amd64)
        return workstation ? 20006 : 20005;
    return 0;
}

int NT60(const WindowsVersion& v, Arch arch) {
    if (v.productType == kWorkstationProduct)
        return arch == Arch::X86 ? 10009 : 20001;
    if (arch == Arch::X86)
        return 10010;
    if (arch == Arch::Amd64)
        return 20004;
    return 0;
}

int NT52(const WindowsVersion& v, Arch arch) {
    if (v.serverR2) {
        if (arch == Arch::X86)
            return 10007;
        return arch == Arch::Amd64 ? 20003 : 0;
    }
    if (arch == Arch::X86)
        return 10006;
    if (arch == Arch::Amd64)
        return v.suiteMask != 0x2000 && v.productType == kWorkstationProduct ? 20000 : 20002;
    return 0;
}

} // namespace

int PlatformCodeFor(const WindowsVersion& v, ProcessorArchitecture arch) {
    if (v.family == WindowsVersion::WindowsNT) {
        if (v.major == 6 && v.minor == 1)
            return NT61(v, arch);
        if (v.major == 6 && v.minor == 0)
            return NT60(v, arch);
        if (v.major == 5 && v.minor == 2)
            return NT52(v, arch);
        if (v.major == 5 && v.minor == 1)
            return 10005;
        if (v.major == 5 && v.minor == 0)
            return 10004;
        return v.major <= 4 ? 10000 : 0;
    }
    if (v.family == WindowsVersion::Windows95 && v.major == 4) {
        switch (v.minor) {
        case 0:
            return 10001;
        case 10:
            return 10002;
        case 90:
            return 10003;
        }
    }
    return 0;
}

bool IsWindows7Workstation(int code) {
    return (code >= 10012 && code <= 19999) || code >= 20006;
}

bool IsAmd64Platform(int code) {
    return code >= 20000;
}
