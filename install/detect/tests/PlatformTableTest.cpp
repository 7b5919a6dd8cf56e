#include "install/detect/PlatformTable.h"

#include <gtest/gtest.h>

namespace {

using Arch = ProcessorArchitecture;
constexpr auto NT = WindowsVersion::WindowsNT;
constexpr auto W95 = WindowsVersion::Windows95;
constexpr uint8_t kWorkstation = 1, kServer = 3;

struct Row {
    WindowsVersion::Family family;
    uint32_t major, minor;
    uint8_t product;
    uint16_t suite;
    bool r2;
    Arch arch;
    int code;
};

TEST(PlatformTable, EveryRowOfTheTable) {
    const Row rows[] = {
        {NT, 4, 0, kWorkstation, 0, false, Arch::X86, 10000},
        {NT, 3, 51, kWorkstation, 0, false, Arch::Other, 10000},
        {W95, 4, 0, 0, 0, false, Arch::X86, 10001},
        {W95, 4, 10, 0, 0, false, Arch::X86, 10002},
        {W95, 4, 90, 0, 0, false, Arch::X86, 10003},
        {NT, 5, 0, kWorkstation, 0, false, Arch::X86, 10004},
        {NT, 5, 1, kWorkstation, 0, false, Arch::X86, 10005},
        {NT, 5, 1, kWorkstation, 0, false, Arch::Other, 10005},
        {NT, 5, 2, kServer, 0, false, Arch::X86, 10006},
        {NT, 5, 2, kWorkstation, 0, false, Arch::Amd64, 20000}, // XP x64
        {NT, 5, 2, kWorkstation, 0x2000, false, Arch::Amd64, 20002},
        {NT, 5, 2, kServer, 0, false, Arch::Amd64, 20002},
        {NT, 5, 2, kServer, 0, true, Arch::X86, 10007},
        {NT, 5, 2, kServer, 0, true, Arch::Amd64, 20003},
        {NT, 6, 0, kWorkstation, 0, false, Arch::X86, 10009},
        {NT, 6, 0, kWorkstation, 0, false, Arch::Amd64, 20001},
        {NT, 6, 0, kWorkstation, 0, false, Arch::Other, 20001}, // any architecture but x86
        {NT, 6, 0, kServer, 0, false, Arch::X86, 10010},
        {NT, 6, 0, kServer, 0, false, Arch::Amd64, 20004},
        {NT, 6, 1, kServer, 0, false, Arch::X86, 10011},
        {NT, 6, 1, kWorkstation, 0, false, Arch::X86, 10012},
        {NT, 6, 1, kServer, 0, false, Arch::Amd64, 20005},
        {NT, 6, 1, kWorkstation, 0, false, Arch::Amd64, 20006},
        // No row: architectures without a row, later versions, other families.
        {NT, 6, 1, kWorkstation, 0, false, Arch::Other, 0},
        {NT, 6, 0, kServer, 0, false, Arch::Other, 0},
        {NT, 5, 2, kServer, 0, false, Arch::Other, 0},
        {NT, 5, 2, kServer, 0, true, Arch::Other, 0},
        {NT, 6, 2, kWorkstation, 0, false, Arch::X86, 0},
        {NT, 10, 0, kWorkstation, 0, false, Arch::Amd64, 0},
        {W95, 4, 50, 0, 0, false, Arch::X86, 0},
        {WindowsVersion::Other, 4, 0, 0, 0, false, Arch::X86, 0},
    };
    for (const Row& r : rows) {
        WindowsVersion v;
        v.family = r.family;
        v.major = r.major;
        v.minor = r.minor;
        v.productType = r.product;
        v.suiteMask = r.suite;
        v.serverR2 = r.r2;
        EXPECT_EQ(PlatformCodeFor(v, r.arch), r.code)
            << "version " << r.major << "." << r.minor << " product " << int(r.product) << " arch "
            << int(r.arch);
    }
}

TEST(PlatformTable, Windows7AndAmd64Ranges) {
    const struct {
        int code;
        bool windows7, amd64;
    } cases[] = {{0, false, false},    {10005, false, false}, {10011, false, false}, {10012, true, false},
                 {19999, true, false}, {20000, false, true},  {20005, false, true},  {20006, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsWindows7Workstation(c.code), c.windows7) << c.code;
        EXPECT_EQ(IsAmd64Platform(c.code), c.amd64) << c.code;
    }
}

} // namespace
