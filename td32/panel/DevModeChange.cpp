#include "td32/panel/DevModeChange.h"

DevModeChange DevModeChangeFor(bool ntPlatform) {
    return ntPlatform ? DevModeChange{196, 2} : DevModeChange{154, 1};
}

bool ApplyDevModeChange(uint8_t* data, size_t size, const DevModeChange& change) {
    if (size <= change.offset) {
        return false;
    }
    data[change.offset] = change.value;
    return true;
}
