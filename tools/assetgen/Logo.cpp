/*
 * Draws the mark as layers, each laid over the ones before, so the order of the Fill calls
 * matters: shadow, tile, darker lower half, letter, light bar and last the gloss. Nearly all
 * lengths are fractions of the size, so the mark scales with the icon.
 */
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

namespace assetgen {

// The product mark: a rounded tile with a "V" and the light bar of a scanner passing over it.
void PaintLogo(Image& image, float x, float y, float size, const Theme& theme) {
    const float r = size * 0.22f;
    Fill(image, Offset(RoundedBox(x, y, x + size, y + size, r), 0, size * 0.04f),
         Solid(WithAlpha(theme.dark, 0.45f)), size * 0.06f);
    Fill(image, RoundedBox(x, y, x + size, y + size, r),
         VerticalGradient(y, Mix(theme.light, theme.accent, 0.25f), y + size, theme.dark));
    Fill(image, Intersect(RoundedBox(x, y, x + size, y + size, r), HalfPlaneBelow(y + size * 0.5f)),
         Solid(WithAlpha(theme.dark, 0.25f)));
    const Rgba white{255, 255, 255, 255};
    const float w = size * 0.085f;
    const Distance vee =
        Union(Capsule(x + size * 0.27f, y + size * 0.26f, x + size * 0.5f, y + size * 0.74f, w),
              Capsule(x + size * 0.73f, y + size * 0.26f, x + size * 0.5f, y + size * 0.74f, w));
    Fill(image, vee, Solid(white));
    // The bar's left half fades in from clear to full glow at the centre, where the next Fill goes
    // on in solid glow.
    Fill(image, Capsule(x + size * 0.14f, y + size * 0.5f, x + size * 0.86f, y + size * 0.5f, size * 0.035f),
         HorizontalGradient(x, WithAlpha(theme.glow, 0.0f), x + size * 0.5f, theme.glow));
    Fill(image, Capsule(x + size * 0.5f, y + size * 0.5f, x + size * 0.86f, y + size * 0.5f, size * 0.035f),
         Solid(theme.glow));
    Fill(image,
         Subtract(RoundedBox(x + 1, y + 1, x + size - 1, y + size * 0.45f, r - 1),
                  HalfPlaneBelow(y + size * 0.45f)),
         VerticalGradient(y, WithAlpha(white, 0.35f), y + size * 0.45f, WithAlpha(white, 0.05f)));
}

Image PaintAppIcon(int size, const Theme& theme) {
    Image icon(size, size, Rgba{0, 0, 0, 0});
    // At 48 pixels the margin is 3 and the tile 42 wide; half the margin on top leaves 4.5 pixels
    // below for the shadow.
    const float margin = size >= 32 ? size / 16.0f : 0.5f;
    PaintLogo(icon, margin, margin * 0.5f, size - 2 * margin, theme);
    return icon;
}

} // namespace assetgen
