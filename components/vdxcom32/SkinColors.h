// The skin's colours: the panel background and the face and rim of each button look.
#pragma once

#include <windows.h>

const COLORREF PanelTopColor = RGB(52, 88, 136);
const COLORREF PanelBottomColor = RGB(24, 44, 76);

struct ButtonColors {
    COLORREF face;
    COLORREF rim;
};

const ButtonColors NormalButton = {RGB(214, 226, 240), RGB(96, 124, 164)};
const ButtonColors HoverButton = {RGB(240, 247, 255), RGB(255, 164, 40)};
const ButtonColors PressedButton = {RGB(150, 176, 210), RGB(40, 60, 100)};
const ButtonColors FocusedButton = {RGB(214, 226, 240), RGB(32, 96, 220)};
const ButtonColors GrayedButton = {RGB(196, 196, 196), RGB(144, 144, 144)};

// Width of the rim, in pixels, inside the button's edge.
const int ButtonRimWidth = 3;
