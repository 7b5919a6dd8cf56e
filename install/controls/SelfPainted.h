// The paint paths of a skinned control that draws its whole client area itself: the owner-draw
// request its screen reflects, its own WM_PAINT and WM_PRINTCLIENT (the screen composing its first
// frame) all end in the control's Paint(dc, rect).
#pragma once

#include "install/controls/ControlRepaint.h"

#include <windows.h>

template <class Base, class Control> class SelfPainted : public Base {
  public:
    void DrawItem(LPDRAWITEMSTRUCT item) override { Self().Paint(item->hDC, item->rcItem); }

  protected:
    void OnPaint() {
        PaintClientArea(this->m_hWnd, [this](HDC dc, RECT client) { Self().Paint(dc, client); });
    }
    // Draws into the given dc; TRUE: drawn, so the screen leaves out the control's own paint.
    LRESULT OnPrintClient(WPARAM dc, LPARAM) {
        RECT client;
        ::GetClientRect(this->m_hWnd, &client);
        Self().Paint(reinterpret_cast<HDC>(dc), client);
        return TRUE;
    }

  private:
    Control& Self() { return static_cast<Control&>(*this); }
};
