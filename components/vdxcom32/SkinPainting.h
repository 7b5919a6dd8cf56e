// Drawing of the panel background and of the button faces.
#pragma once

#include "components/vdxcom32/SkinColors.h"

#include <windows.h>

// Fills `area` of a panel whose client area is `client` with the skin's vertical gradient.
void PaintPanelBackground(HDC dc, const RECT& client, const RECT& area);

// Draws one button of `size` in the given colours, with its icon centred (moved by one pixel when
// pressed, drawn embossed when grayed).
void PaintButtonFace(HDC dc, const RECT& size, const ButtonColors& colors, HICON icon, bool pressed,
                     bool grayed);
