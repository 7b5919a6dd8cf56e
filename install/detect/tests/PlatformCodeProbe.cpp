// Prints the platform code of the system it runs on, for the version tests.
#include "install/detect/PlatformCode.h"

#include <cstdio>

int main() {
    std::printf("%d\n", QueryPlatformCode());
    return 0;
}
