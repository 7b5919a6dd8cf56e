// Music.dll: the button manager's optional sound library. It takes the start-up settings handed to
// entry 0 and otherwise stays silent.
#include "td32/OutsideLibraries.h"

namespace {

const LONG Success = 0;
const LONG Failure = -1;
const int SettingCount = 4;

uint16_t settings[SettingCount] = {};

LONG __cdecl Initialise(const uint16_t* values) {
    if (values == nullptr) {
        return Failure;
    }
    for (int i = 0; i < SettingCount; ++i) {
        settings[i] = values[i];
    }
    return Success;
}

const MusicFunctionTable table = {Initialise};

} // namespace

extern "C" const MusicFunctionTable* __cdecl MMMUSIC_GetFunctionTable() {
    return &table;
}
