#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

namespace assetgen {

// Layout in pixels of a 400 x 310 dialog-unit screen (1.5 x 1.625 pixels per unit): the header
// ends above the first labels (y 43 units), the panel lies behind the right-hand buttons, the
// footer holds the small buttons and the language list (y 272 units on).
Image PaintBackground(int width, int height, const Theme& theme) {
    const Rgba white{255, 255, 255, 255};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float headerBottom = h * 0.125f, footerTop = h * 0.885f;
    Image image(width, height, white);

    // Body: near-white, tinted a little more towards the bottom.
    Fill(image, RoundedBox(-10, -10, w + 10, h + 10, 0),
         VerticalGradient(0, Mix(white, theme.light, 0.08f), h, Mix(white, theme.light, 0.30f)));
    // Soft discs of light on the right.
    Fill(image, Circle(w * 0.92f, h * 0.30f, h * 0.42f), Solid(WithAlpha(theme.light, 0.12f)), 6);
    Fill(image, Circle(w * 0.70f, h * 0.78f, h * 0.26f), Solid(WithAlpha(theme.light, 0.10f)), 6);
    Fill(image, Circle(w * 0.05f, h * 0.70f, h * 0.18f), Solid(WithAlpha(theme.light, 0.08f)), 6);

    // Panel behind the right-hand buttons, with a soft shadow.
    const float px0 = w * 0.62f, py0 = h * 0.19f, px1 = w * 0.99f, py1 = h * 0.64f;
    Fill(image, Offset(RoundedBox(px0, py0, px1, py1, 14), 0, 4), Solid(WithAlpha(theme.dark, 0.10f)), 8);
    Fill(
        image, RoundedBox(px0, py0, px1, py1, 14),
        VerticalGradient(py0, WithAlpha(white, 0.85f), py1, WithAlpha(Mix(white, theme.light, 0.2f), 0.75f)));
    Fill(image,
         Subtract(RoundedBox(px0, py0, px1, py1, 14), RoundedBox(px0 + 1, py0 + 1, px1 - 1, py1 - 1, 13)),
         Solid(WithAlpha(theme.accent, 0.30f)));

    // Header: a deep band with a gloss, a sweep of light and the logo.
    const Distance header = RoundedBox(-10, -10, w + 10, headerBottom, 0);
    Fill(image, header, VerticalGradient(0, theme.accent, headerBottom, theme.dark));
    Fill(image, Subtract(header, HalfPlaneBelow(headerBottom * 0.48f)),
         VerticalGradient(0, WithAlpha(white, 0.22f), headerBottom * 0.48f, WithAlpha(white, 0.04f)));
    for (int i = 0; i < 4; ++i)
        Fill(image,
             Intersect(header, Ring(w * 0.80f, headerBottom * 3.2f, headerBottom * (2.5f + 0.35f * i), 1.2f)),
             Solid(WithAlpha(theme.light, 0.18f - 0.03f * i)));
    Fill(image, Capsule(-5, headerBottom, w + 5, headerBottom, 1.5f),
         HorizontalGradient(0, theme.glow, w, WithAlpha(theme.glow, 0.2f)));
    const float logo = headerBottom * 0.66f;
    PaintLogo(image, headerBottom * 0.25f, (headerBottom - logo) / 2, logo, theme);

    // Footer: a light strip under a thin accent line.
    Fill(image, RoundedBox(-10, footerTop, w + 10, h + 10, 0),
         VerticalGradient(footerTop, Mix(white, theme.light, 0.38f), h, Mix(white, theme.light, 0.55f)));
    Fill(image, Capsule(-5, footerTop, w + 5, footerTop, 0.6f),
         HorizontalGradient(0, WithAlpha(theme.accent, 0.1f), w, WithAlpha(theme.accent, 0.6f)));

    // A frame, so the borderless window has a clear edge.
    Fill(image, Subtract(RoundedBox(0, 0, w, h, 0), RoundedBox(1, 1, w - 1, h - 1, 0)), Solid(theme.dark));
    return image;
}

} // namespace assetgen
