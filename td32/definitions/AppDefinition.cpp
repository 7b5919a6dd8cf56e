#include "td32/definitions/AppDefinition.h"

#include <cstdlib>
#include <cstring>

DefinitionList PanelDefinitions;
DefinitionList HiddenDefinitions;

bool AppendDefinition(DefinitionList& list, const AppDefinition& record) {
    void* grown = std::realloc(list.records, (list.count + 1) * sizeof(AppDefinition));
    if (grown == nullptr) {
        return false;
    }
    list.records = static_cast<AppDefinition*>(grown);
    std::memcpy(&list.records[list.count], &record, sizeof record);
    ++list.count;
    return true;
}

void ReleaseDefinitions(DefinitionList& list) {
    std::free(list.records);
    list.records = nullptr;
    list.count = 0;
}
