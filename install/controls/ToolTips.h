// The one tooltip control of the process, shared by every screen.
#pragma once

#include <windows.h>

#include <string>

// Null until the first AddToolTip creates it; then kept until the program ends.
extern HWND ToolTipWindow;

// The message that AddToolTip posts to the dialog; the dialog answers it with AddPendingToolTips.
constexpr UINT kAddToolTipsMessage = WM_APP + 1;

// Registers the dialog's control with the tooltip control, creating that first when needed. A font
// whose character set is not 0 becomes the tooltip control's font. Silently does nothing when the
// tooltip control cannot be created. Tips are no part of a screen's first frame: they are added
// when the dialog's posted kAddToolTipsMessage comes, after a screen being created is shown.
void AddToolTip(HWND dialog, int controlId, const std::string& text, const LOGFONTA& font);
void AddPendingToolTips();
// The dialog was laid out at another scale: the tips' font is made again at it (also a tip's own
// font, such as a Japanese one), and is the system's own again at the system's scale.
void ScaleToolTips(HWND dialog);
// The tip's text of a control given one, added yet or not; empty without.
std::string ToolTipText(HWND control);
// Removes the tools of the dialog's controls: the tooltip control outlives every screen, and its
// entries would otherwise keep the handles of windows that are gone.
void RemoveToolTips(HWND dialog);
