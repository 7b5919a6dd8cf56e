#include "td32/upgrade/UpgradeDialogLayout.h"

namespace {

LayoutBox Taller(LayoutBox box, int dy) {
    box.bottom += dy;
    return box;
}

LayoutBox Lower(LayoutBox box, int dy) {
    box.top += dy;
    box.bottom += dy;
    return box;
}

} // namespace

UpgradeDialogLayout FitUpgradeDialog(const UpgradeDialogLayout& before, int dy, int screenWidth,
                                     int screenHeight) {
    UpgradeDialogLayout after;
    after.text = Taller(before.text, dy);
    after.frame = Taller(before.frame, dy);
    after.checkBox = Lower(before.checkBox, dy);
    after.ok = Lower(before.ok, dy);
    const int width = before.dialog.Width();
    const int height = before.dialog.Height() + dy;
    // Integer division rounds toward zero, also for a dialog larger than the screen.
    after.dialog.left = (screenWidth - width) / 2;
    after.dialog.top = (screenHeight - height) / 2;
    after.dialog.right = after.dialog.left + width;
    after.dialog.bottom = after.dialog.top + height;
    return after;
}
