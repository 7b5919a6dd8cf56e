// The 100 % layout of a dialog template and its scaling: the template's rectangles in dialog
// units, their pixels for the dialog font's base units (as the dialog manager places them), and
// the same pixels at another display scale, given as the DPI that stands for it (96 is 100 %).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DialogUnitRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplateItem {
    uint32_t id = 0; // a classic template's 16-bit id widened with its sign, as the dialog manager does
    DialogUnitRect place;
};

struct DialogTemplateFont {
    int pointSize = 0;
    int weight = 0; // 0 in a classic template
    bool italic = false;
    int charSet = 1; // a classic template names none: the default set
    std::u16string face;
};

struct DialogTemplateLayout {
    bool valid = false;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    DialogUnitRect place;
    bool hasFont = false;
    DialogTemplateFont font;
    std::vector<DialogTemplateItem> items; // in template order
};

// A classic (DLGTEMPLATE) or extended (DLGTEMPLATEEX) template of size bytes; valid is false when
// it is neither or runs past its end.
DialogTemplateLayout ReadDialogTemplate(const uint8_t* data, size_t size);

struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// The base units of a font as the dialog manager takes them: the average width of the 52 Latin
// letters ("A".."Z", "a".."z" measured as one string), rounded, and the font's full height.
DialogBaseUnits BaseUnitsOfFont(int lettersWidth, int height);

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The dialog manager's rounding: a * b / c to the nearest, halves away from zero.
int MulDivRounded(int a, int b, int c);

// Where the dialog manager puts a template rectangle: origin and size converted separately.
PixelRect DialogUnitsToPixels(const DialogUnitRect& place, DialogBaseUnits units);

// The 100 % font height (negative: character height) of a point size.
int FontHeightAt96(int pointSize);

// A length or a rectangle of the 100 % layout at the scale of dpi; every edge is scaled, so that
// controls that meet at 100 % still meet.
int ScaleLength(int length, int dpi);
PixelRect ScaleRect(const PixelRect& rect, int dpi);

// The DPI a screen is laid out at: the monitor's, or where the screen (its 100 % size plus the
// frame, which does not grow with the layout) would not fit the work area at that scale, the
// largest that fits; never below 100 %.
int FittingDpi(int monitorDpi, int width100, int height100, int frameWidth, int frameHeight, int areaWidth,
               int areaHeight);
