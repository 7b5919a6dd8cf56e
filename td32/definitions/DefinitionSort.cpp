#include "td32/definitions/DefinitionSort.h"

#include <utility>

void SortDefinitions(AppDefinition* records, size_t count) {
    for (size_t i = 0; i + 1 < count; ++i) {
        size_t smallest = count;
        for (size_t j = i + 1; j < count; ++j) {
            if (records[j].order < OrderLimit &&
                (smallest == count || records[j].order < records[smallest].order)) {
                smallest = j;
            }
        }
        if (smallest != count && records[i].order > records[smallest].order) {
            std::swap(records[i], records[smallest]);
        }
    }
}

void SortPanelDefinitions() {
    SortDefinitions(PanelDefinitions.records, PanelDefinitions.count);
}
