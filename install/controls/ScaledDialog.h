// ScaledDialog: a dialog drawn at its monitor's display scale as its 100 % layout scaled evenly.
// The dialog manager places controls by the dialog font's metrics, which do not grow with the
// scale as the pictures do; so each control is placed again at its 100 % place (the template's
// dialog units with the font's base units at 96 DPI) times the scale, the window takes the 100 %
// size times the scale, and the controls get the dialog font at its 100 % height times the scale.
// At 96 DPI the dialog manager's own layout is the 100 % layout and nothing is moved.
#pragma once

#include "framework/Dialog.h"
#include "install/controls/DialogLayout.h"

#include <map>
#include <vector>

class ScaledDialog : public CDialog {
  public:
    // The DPI the dialog is laid out at; 96 is 100 %.
    int LayoutDpi() const { return m_layoutDpi; }
    // The dialog's font as the dialog manager makes it, at its 100 % height.
    const LOGFONTA& DialogFont100() const { return m_font; }

  protected:
    explicit ScaledDialog(UINT templateId, CWnd* parent = nullptr);

    // The base initialisation (controls bound), then the layout at the monitor's scale. Controls a
    // screen places later from template controls take their scaled places from them.
    BOOL OnInitDialog() override;
    // The window moved to a monitor of another scale: laid out again at the new DPI, in the
    // rectangle the system suggests.
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    // Asked before a move to a monitor of another scale (per-monitor v2): the window's exact size
    // there, the 100 % size times the scale in a frame of that scale, instead of the system's
    // linear guess.
    LRESULT OnGetDpiScaledSize(WPARAM wParam, LPARAM lParam);
    // After a new scale: for what a screen drew from lengths of its own.
    virtual void OnScaleChanged() {}

    DECLARE_MESSAGE_MAP()

  private:
    void LayOut(int dpi, const RECT* suggested);
    void PlaceControls(int dpi, const std::vector<HWND>& children,
                       const std::map<HWND, PixelRect>& places100);
    void SetScaledFont(int dpi, const std::vector<HWND>& children,
                       const std::map<HWND, PixelRect>& places100);
    PixelRect ClientSize100() const;
    // The window at the DPI: its 100 % client area times the scale, in the frame of that scale.
    SIZE WindowSizeAt(int dpi) const;
    // The dialog's own children in creation order.
    std::vector<HWND> Children() const;
    // Each control made from the template, with its 100 % place.
    std::map<HWND, PixelRect> TemplatePlaces100(const std::vector<HWND>& children) const;
    // Where the control stands now, in the dialog's client coordinates.
    RECT PlaceInDialog(HWND child) const;

    DialogTemplateLayout m_template;
    DialogBaseUnits m_units100;
    LOGFONTA m_font{};
    HFONT m_dialogFont = nullptr; // the one the dialog manager gave the controls
    HFONT m_scaledFont = nullptr; // owned by the style font cache
    int m_layoutDpi = 96;
};

// The layout DPI of the dialog the window belongs to (itself or its top-level window); 96 for a
// window of no scaled dialog.
int LayoutDpiOf(HWND window);
// A length of the 100 % screen at the scale of the window's dialog.
int ScaledPixels(HWND window, int pixels);
// The look with its height at the DPI's scale.
LOGFONTA ScaledLook(const LOGFONTA& look, int dpi);
