// Which definition a scanner button code starts.
#pragma once

#include "td32/definitions/AppDefinition.h"

#include <cstdint>

struct PressTarget {
    AppDefinition* record = nullptr; // null: no definition has the code
    bool panel = false;              // from the panel list: `index` becomes the focused button
    size_t index = 0;
};

// The first hidden definition with this code; failing that, the first panel definition with it that
// is not grayed.
PressTarget FindPressTarget(uint8_t code, const DefinitionList& hidden, const DefinitionList& panel);
