// Where the language libraries of the sample disc place controls differently from the program's
// own templates, chosen by LANGUAGE_LIBRARY, which the build passes to windres for every
// Language.Dll: the completion screen's restart choices lie right of its picture instead of over
// it, and the main menu's language list lies a unit higher, whole inside the screen (its closed
// height in the skin's fonts would reach a pixel past the bottom edge).
#pragma once

#if defined(LANGUAGE_LIBRARY)
#define MAIN_LANGUAGE_LIST_PLACE 42, 297, 86, 133
#define COMPLETE_RESTART_NOW_PLACE 91, 48, 185, 20
#define COMPLETE_RESTART_LATER_PLACE 91, 73, 185, 18
#else
#define MAIN_LANGUAGE_LIST_PLACE 42, 298, 86, 133
#define COMPLETE_RESTART_NOW_PLACE 32, 48, 250, 20
#define COMPLETE_RESTART_LATER_PLACE 23, 73, 259, 18
#endif
