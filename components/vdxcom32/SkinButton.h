// The skinned panel buttons: the panel's placeholder children become 48 x 48 buttons drawn by the
// skin, with the descriptor's icon and tooltip, a look for normal, hover, pressed, focused and
// grayed, and a click reaching the panel as WM_COMMAND with the button's id.
#pragma once

#include "td32/OutsideLibraries.h"

#include <windows.h>

// Turns the child of the descriptor's panel with the descriptor's command id (a 48 x 48
// placeholder laid out by the panel) into a skinned button. False when there is no such child.
bool CreateSkinButton(const ButtonDescriptor& descriptor);

// Removes the skinned button `id` of `panel`, or every one of them for AllSkinButtons, giving the
// children back their own behaviour.
void RemoveSkinButtons(HWND panel, UINT id);

// The look set from outside (SkinLookNormal, SkinLookPressed, SkinLookFocused); false when `id`
// is no skinned button of `panel`.
bool SetSkinButtonLook(HWND panel, UINT id, UINT look);

// While a popup menu is open the buttons neither light up under the pointer nor show tooltips.
void SetMenusOpen(bool open);
