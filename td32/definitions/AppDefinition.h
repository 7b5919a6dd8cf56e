// The application definitions: one record per application a button can start, read once from the
// registry when the panel is made and kept, unmoved, until the program ends.
#pragma once

#include <cstddef>
#include <cstdint>

const size_t DefinitionTextCapacity = 260;
const size_t DefinitionNameCapacity = 80;

// Panel button i answers to command FirstPanelCommandId + i.
const uint32_t FirstPanelCommandId = 40008;
// Orders at or above this never count as a smallest one when sorting.
const uint32_t OrderLimit = 1000;

struct DefinitionRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct AppDefinition {
    char keyPath[DefinitionTextCapacity];  // the definition's key under HKLM, or a replacer's command line
    char program[DefinitionTextCapacity];  // never empty in a loaded record
    char property[DefinitionTextCapacity]; // program that configures the application, or empty
    uint32_t buttonId;                     // scanner button code that starts it
    uint32_t order;                        // place among the panel buttons, ascending
    char name[DefinitionNameCapacity];     // the definition's sub-key name
    char tooltip[DefinitionNameCapacity];
    DefinitionRect buttonRect; // client coordinates of its panel button, set by the layout
    uint32_t grayed;
    uint32_t appendKeyPath; // non-zero: keyPath goes on the command line
};

// One contiguous block grown one record at a time; its addresses stay valid once loading is done,
// because the skin library and posted messages hold them.
struct DefinitionList {
    AppDefinition* records = nullptr;
    size_t count = 0;
};

extern DefinitionList PanelDefinitions;
extern DefinitionList HiddenDefinitions;

// False, with the list unchanged, when the block cannot grow.
bool AppendDefinition(DefinitionList& list, const AppDefinition& record);
void ReleaseDefinitions(DefinitionList& list);
