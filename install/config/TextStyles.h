// Text styles: the fonts and colours that a display text's style prefix chooses for a skinned
// button or label, built from Model.ini [COLOR] on top of the main menu's dialog font.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <string>

struct TextStyle {
    LOGFONTA font;
    COLORREF colour;
};
static_assert(sizeof(TextStyle) == 64, "a text style is a LOGFONT followed by a COLORREF");

// One style per control state: button normal, pressed, hover, greyed; label normal, hover.
using StyleBlock = std::array<TextStyle, 4>;

// Style 0 (the dialog font in black) and style k for the k-th Model.ini [COLOR] entry in key order.
extern std::map<int, StyleBlock> TextStyles;
// The main menu's dialog font, which every style starts from.
extern LOGFONTA DialogFont;

// Rebuilds TextStyles from ModelStore [COLOR] and DialogFont.
void BuildTextStyles();

// Copies style number's block into the four styles at styles; false (nothing copied) when the
// table has no such style.
bool CopyTextStyle(int styleNumber, TextStyle* styles);
// Gives the styles of the text's style prefix (style 0 without one) and returns the text without
// the prefix; an empty text leaves the styles alone.
std::string StyleText(const std::string& text, TextStyle* styles);

// The forms for a skinned control (a button or a label): its four styles are its m_styles.
template <class Control> std::string ApplyTextStyle(const std::string& text, Control& control) {
    static_assert(sizeof(control.m_styles) == sizeof(StyleBlock), "a control keeps four text styles");
    return StyleText(text, &control.m_styles[0]);
}

template <class Control> void ApplyTextStyle(int styleNumber, Control& control) {
    static_assert(sizeof(control.m_styles) == sizeof(StyleBlock), "a control keeps four text styles");
    CopyTextStyle(styleNumber, &control.m_styles[0]);
}
