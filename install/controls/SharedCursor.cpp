#include "install/controls/SharedCursor.h"

#include "install/app/Globals.h"

#include <string>

HCURSOR SharedHandCursor() {
    static std::string loadedFrom;
    static HCURSOR cursor = nullptr;
    static bool loaded = false;
    const std::string path = DataFolder + "Hand.cur";
    // A cursor loaded from another folder stays alive: controls made before may still show it.
    if (!loaded || path != loadedFrom) {
        cursor = static_cast<HCURSOR>(
            LoadImageA(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE));
        loadedFrom = path;
        loaded = true;
    }
    return cursor;
}
