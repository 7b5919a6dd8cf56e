#include "components/vdxcom32/SkinPainting.h"

namespace {

BYTE Blend(BYTE from, BYTE to, LONG step, LONG steps) {
    return static_cast<BYTE>(from + (static_cast<int>(to) - from) * step / (steps > 1 ? steps - 1 : 1));
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

void PaintPanelBackground(HDC dc, const RECT& client, const RECT& area) {
    const LONG height = client.bottom - client.top;
    // One band of rows per colour step keeps the number of brushes small.
    const LONG bandHeight = 2;
    for (LONG top = area.top - (area.top - client.top) % bandHeight; top < area.bottom; top += bandHeight) {
        LONG step = top - client.top;
        COLORREF color = RGB(Blend(GetRValue(PanelTopColor), GetRValue(PanelBottomColor), step, height),
                             Blend(GetGValue(PanelTopColor), GetGValue(PanelBottomColor), step, height),
                             Blend(GetBValue(PanelTopColor), GetBValue(PanelBottomColor), step, height));
        RECT band = {area.left, top, area.right, top + bandHeight};
        FillSolid(dc, band, color);
    }
}

void PaintButtonFace(HDC dc, const RECT& size, const ButtonColors& colors, HICON icon, bool pressed,
                     bool grayed) {
    FillSolid(dc, size, colors.rim);
    RECT face = size;
    InflateRect(&face, -ButtonRimWidth, -ButtonRimWidth);
    FillSolid(dc, face, colors.face);
    if (icon == nullptr) {
        return;
    }
    const int iconSize = GetSystemMetrics(SM_CXICON);
    int left = (size.right - size.left - iconSize) / 2 + (pressed ? 1 : 0);
    int top = (size.bottom - size.top - iconSize) / 2 + (pressed ? 1 : 0);
    if (grayed) {
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, left, top, iconSize, iconSize,
                   DST_ICON | DSS_DISABLED);
    } else {
        DrawIconEx(dc, left, top, icon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
    }
}
