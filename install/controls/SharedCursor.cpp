#include "install/controls/SharedCursor.h"

#include "install/app/Globals.h"

namespace {

HCURSOR g_cursor = nullptr;
int g_holders = 0;

} // namespace

HCURSOR AcquireHandCursor() {
    if (g_holders++ == 0)
        g_cursor = static_cast<HCURSOR>(LoadImageA(nullptr, (DataFolder + "Hand.cur").c_str(), IMAGE_CURSOR,
                                                   0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE));
    return g_cursor;
}

void ReleaseHandCursor() {
    if (g_holders == 0 || --g_holders > 0)
        return;
    if (g_cursor)
        DestroyCursor(g_cursor);
    g_cursor = nullptr;
}
