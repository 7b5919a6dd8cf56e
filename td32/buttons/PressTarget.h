// Which definition a scanner button code starts.
#pragma once

#include <cstddef>
#include <cstdint>

struct PressTarget {
    bool found = false;
    bool panel = false; // from the panel list: `index` becomes the focused button
    size_t index = 0;
};

// The first hidden definition with this code; failing that, the first panel definition with it that
// is not grayed. `Definition` has the fields ButtonId and Grayed.
template <typename Definition>
PressTarget FindPressTarget(uint8_t code, const Definition* hidden, size_t hiddenCount,
                            const Definition* panel, size_t panelCount) {
    PressTarget target;
    for (size_t i = 0; i < hiddenCount; ++i) {
        if (hidden[i].ButtonId == code) {
            target.found = true;
            target.index = i;
            return target;
        }
    }
    for (size_t i = 0; i < panelCount; ++i) {
        if (panel[i].ButtonId == code && panel[i].Grayed == 0) {
            target.found = true;
            target.panel = true;
            target.index = i;
            return target;
        }
    }
    return target;
}
