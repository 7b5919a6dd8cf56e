/*
 * Paints a check mark box or seal over a copy of the background. The mark selects two independent
 * traits, round or square and grey or coloured, and a single shape then serves shadow, body and
 * rim. Rim and tick come last so that they lie on top of the body.
 */
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

namespace assetgen {

// Square boxes for the rows that the user ticks, round seals for rows the disc decides; the
// installed forms are the same shapes in grey.
Image PaintCheck(const Image& under, CheckMark mark, const Theme& theme) {
    Image image = under;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Leaves at least 2 pixels on each side for the rim and shadow: a 20 by 20 picture gives side
    // 16, starting at 2.
    const float side = std::min(w, h) - 4;
    const float x0 = (w - side) / 2, y0 = (h - side) / 2;
    const Rgba white{255, 255, 255, 255};
    const bool seal = mark == CheckMark::Required || mark == CheckMark::Installed;
    const bool grey = mark == CheckMark::Greyed || mark == CheckMark::Installed;
    const Distance shape =
        seal ? Circle(w / 2, h / 2, side / 2) : RoundedBox(x0, y0, x0 + side, y0 + side, side * 0.22f);
    const Rgba rim = grey ? Rgba{150, 150, 150, 255} : theme.dark;

    Fill(image, Offset(shape, 0, 1), Solid(WithAlpha(theme.dark, 0.25f)), 1.5f);
    if (mark == CheckMark::Unchecked) {
        Fill(image, shape, VerticalGradient(y0, Mix(white, theme.light, 0.25f), y0 + side, white));
    } else if (grey) {
        Fill(image, shape,
             VerticalGradient(y0, Rgba{236, 236, 236, 255}, y0 + side, Rgba{205, 205, 205, 255}));
    } else {
        Fill(image, shape, VerticalGradient(y0, Mix(theme.light, theme.accent, 0.4f), y0 + side, theme.dark));
        // A faint highlight on the upper half, kept one pixel inside the edge.
        Fill(
            image,
            Subtract([shape](float x, float y) { return shape(x, y) + 1; }, HalfPlaneBelow(y0 + side * 0.5f)),
            Solid(WithAlpha(white, 0.25f)));
    }
    // The shape minus itself shrunk by 1.1 pixels leaves just a thin outline.
    Fill(image, Subtract(shape, [shape](float x, float y) { return shape(x, y) + 1.1f; }), Solid(rim));
    if (mark != CheckMark::Unchecked)
        PaintGlyph(image, Glyph::Check, w / 2, h / 2, side * 0.8f, grey ? Rgba{140, 140, 140, 255} : white,
                   white);
    return image;
}

} // namespace assetgen
