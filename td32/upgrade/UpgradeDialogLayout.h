// Fitting the upgrade dialog to its text: the text and its frame grow or shrink by the difference
// between the measured text and the text control, what lies below moves with them, and the dialog
// is centred on the screen.
#pragma once

struct LayoutBox {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct UpgradeDialogLayout {
    LayoutBox text;     // control 1003, dialog client coordinates
    LayoutBox frame;    // control 1004
    LayoutBox checkBox; // control 1005
    LayoutBox ok;       // the OK button
    LayoutBox dialog;   // the dialog's window, screen coordinates
};

// `dy` is the measured text's bottom minus the text control's bottom (negative for a short text).
UpgradeDialogLayout FitUpgradeDialog(const UpgradeDialogLayout& before, int dy, int screenWidth,
                                     int screenHeight);
