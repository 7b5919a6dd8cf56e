#include "td32/buttons/PressTarget.h"

PressTarget FindPressTarget(uint8_t code, const DefinitionList& hidden, const DefinitionList& panel) {
    PressTarget target;
    for (size_t i = 0; i < hidden.count; ++i) {
        if (hidden.records[i].buttonId == code) {
            target.record = &hidden.records[i];
            target.index = i;
            return target;
        }
    }
    for (size_t i = 0; i < panel.count; ++i) {
        if (panel.records[i].buttonId == code && panel.records[i].grayed == 0) {
            target.record = &panel.records[i];
            target.panel = true;
            target.index = i;
            return target;
        }
    }
    return target;
}
