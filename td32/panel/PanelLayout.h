// The panel's arithmetic: its size from the number of buttons, the buttons' places, where it may
// stand on the screen and which button has the focus.
#pragma once

#include "td32/definitions/AppDefinition.h"

#include <cstddef>

const int PanelButtonSize = 48;

struct PanelMetrics {
    int hx; // half the horizontal dialog base unit, rounded up
    int hy; // half the vertical dialog base unit, rounded up
    int clientWidth;
    int clientHeight;
};

PanelMetrics ComputePanelMetrics(size_t buttonCount, int baseUnitX, int baseUnitY);

// Client rectangle of panel button `index`.
DefinitionRect PanelButtonRect(const PanelMetrics& metrics, size_t index);

// The frame around the buttons: left, top, width, height.
DefinitionRect PanelFrameBounds(const PanelMetrics& metrics);

// Keeps the panel's left (or top) edge on the screen: below 0 becomes 0, and a panel that would
// reach past the far edge ends there, which puts a panel larger than the screen at a negative
// position.
int ClampPanelCoordinate(int position, int outerSize, int screenSize);

// Left edge of a panel without a stored position.
int DefaultPanelX(int fullScreenClientWidth, int iconWidth);

// The stored "Window Position" text, "left,top" (split in place). A missing second number reads
// as 0.
void ParseWindowPosition(char* text, int& x, int& y);

// The focus after asking for `requested`: before the first button is the last, past the last is
// the first.
size_t WrapFocusIndex(long requested, size_t count);
