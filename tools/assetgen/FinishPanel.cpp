/*
 * Paints the finish panel from back to front: gradient, pale circles and arcs, the seal with its
 * tick, the logo and a frame. Most measures are fractions of the width or height, so the layout
 * follows the panel's size.
 */
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

namespace assetgen {

Image PaintFinishPanel(int width, int height, const Theme& theme) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Rgba white{255, 255, 255, 255};
    Image image(width, height, white);
    // The box reaches 2 pixels past the picture, so its smoothed edge falls outside and the
    // borders are fully covered.
    Fill(image, RoundedBox(-2, -2, w + 2, h + 2, 0),
         VerticalGradient(0, Mix(theme.light, theme.accent, 0.3f), h, theme.dark));
    Fill(image, Circle(w * 0.9f, h * 0.15f, w * 0.55f), Solid(WithAlpha(white, 0.08f)), 4);
    Fill(image, Circle(w * 0.1f, h * 0.62f, w * 0.45f), Solid(WithAlpha(white, 0.06f)), 4);
    // The rings are centred just below the panel, so only arcs show. They fade outwards from alpha
    // 0.22 to 0.08.
    for (int i = 0; i < 5; ++i)
        Fill(image, Ring(w * 0.5f, h * 1.05f, w * (0.55f + 0.16f * i), 1.0f),
             Solid(WithAlpha(theme.light, 0.22f - 0.035f * i)));

    // The seal of a finished installation.
    const float cx = w / 2, cy = h * 0.32f, r = w * 0.3f;
    Fill(image, Circle(cx, cy + 3, r), Solid(WithAlpha(theme.dark, 0.35f)), 4);
    Fill(image, Circle(cx, cy, r), VerticalGradient(cy - r, white, cy + r, Mix(white, theme.light, 0.45f)));
    Fill(image, Ring(cx, cy, r - 4, 1.5f), Solid(WithAlpha(theme.glow, 0.9f)));
    PaintGlyph(image, Glyph::Check, cx, cy, r * 1.25f, theme.accent, white);

    const float logo = w * 0.3f;
    PaintLogo(image, (w - logo) / 2, h * 0.8f, logo, theme);
    // The border pixels' centres lie 0.5 inside the outer box and 0.5 outside the inner one,
    // giving an opaque frame exactly one pixel wide.
    Fill(image, Subtract(RoundedBox(0, 0, w, h, 0), RoundedBox(1, 1, w - 1, h - 1, 0)), Solid(theme.dark));
    return image;
}

} // namespace assetgen
