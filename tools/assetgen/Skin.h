// The pictures of the disc's skin. None of them carries text: captions come from Language.ini.
#pragma once

#include "tools/assetgen/AssetWriters.h"

#include <string>

namespace assetgen {

struct Theme {
    Rgba accent; // button faces, header
    Rgba dark;   // header shade, outlines
    Rgba light;  // highlights, body tint
    Rgba glow;   // rim of a hovered button
};

enum class Glyph { None, Disc, Document, Folder, Book, Check, Sliders, Stack, Question, Cross, ArrowLeft };
Glyph GlyphNamed(const std::string& name); // throws std::invalid_argument for an unknown name

enum class ButtonState { Normal, Pressed, Hover, Disabled };
enum class CheckMark { Greyed, Unchecked, Checked, Required, Installed };

// The screens' shared background: header with logo, light body, panel behind the buttons, footer.
Image PaintBackground(int width, int height, const Theme& theme);
// A button face painted over `under`, the part of the background that the button covers.
Image PaintButton(const Image& under, ButtonState state, Glyph glyph, const Theme& theme);
// The check picture of an application row, painted over `under`.
Image PaintCheck(const Image& under, CheckMark mark, const Theme& theme);
// A language's flag ("us", "de", "jp").
Image PaintFlag(int width, int height, const std::string& country);
// The tall picture of the completion screen.
Image PaintFinishPanel(int width, int height, const Theme& theme);

void PaintLogo(Image& image, float x, float y, float size, const Theme& theme);
void PaintGlyph(Image& image, Glyph glyph, float cx, float cy, float size, Rgba ink, Rgba paper);

Image PaintAppIcon(int size, const Theme& theme);
Image PaintHandCursor(); // 32 x 32, finger tip at (HandHotSpotX, HandHotSpotY)
constexpr int HandHotSpotX = 11;
constexpr int HandHotSpotY = 2;

} // namespace assetgen
