#include "install/runner/FreeSpace.h"

#include <windows.h>

float FreeMegabytesOn(const std::string& folder) {
    const std::string drive = folder.substr(0, 1) + ":";
    ULARGE_INTEGER available{}, total{}, totalFree{};
    if (!GetDiskFreeSpaceExA(drive.c_str(), &available, &total, &totalFree))
        return 0;
    return static_cast<float>(static_cast<double>(totalFree.QuadPart) / 1024 / 1024);
}
