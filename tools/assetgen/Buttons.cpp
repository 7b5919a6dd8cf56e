/*
 * Paints a button in one of its states over a copy of the background, which stays visible around
 * the shape. FaceOf turns the state and theme into colours, and PaintButton builds one distance
 * shape and derives the layers from it. The layers go on from back to front, shadow, body, gloss
 * and edge, with the glyph last, so their order matters.
 */
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

#include <algorithm>

namespace assetgen {
namespace {

struct Face {
    Rgba top, bottom, ink;
    float gloss;
};

Face FaceOf(ButtonState state, const Theme& t) {
    const Rgba white{255, 255, 255, 255};
    switch (state) {
    case ButtonState::Hover:
        return {Mix(t.light, white, 0.25f), Mix(t.accent, t.light, 0.15f), white, 0.45f};
    case ButtonState::Pressed:
        return {Mix(t.accent, t.dark, 0.55f), Mix(t.accent, t.light, 0.10f), Mix(white, t.light, 0.3f), 0.0f};
    case ButtonState::Disabled:
        return {Greyed(Mix(t.light, white, 0.3f)), Greyed(t.accent), Rgba{240, 240, 240, 255}, 0.25f};
    case ButtonState::Normal:
        break;
    }
    return {Mix(t.light, t.accent, 0.45f), Mix(t.accent, t.dark, 0.35f), white, 0.35f};
}

} // namespace

// Wide buttons are pills with their glyph in a disc at the left (the caption is centred over the
// picture); buttons about as wide as high are round icon buttons.
Image PaintButton(const Image& under, ButtonState state, Glyph glyph, const Theme& theme) {
    Image image = under;
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // A 60 by 40 button is round, since 60 is below 64; one 64 wide is already a pill.
    const bool round = w < 1.6f * h;
    // Pressing moves the body and glyph down one pixel, and the drop shadow is left out.
    const float sink = state == ButtonState::Pressed ? 1.0f : 0.0f;
    // The pill runs from 0.5 to h - 2.5, so half of h - 3 makes its ends semicircles.
    const float radius = round ? std::min(w, h) / 2 - 1.5f : (h - 3) / 2;
    const Distance shape = round ? Circle(w / 2, h / 2 - 0.5f + sink, radius)
                                 : RoundedBox(1, 0.5f + sink, w - 1, h - 2.5f + sink, radius);
    const Face face = FaceOf(state, theme);
    const Rgba white{255, 255, 255, 255};

    if (state != ButtonState::Pressed)
        Fill(image, Offset(shape, 0, 1.2f), Solid(WithAlpha(theme.dark, 0.35f)), 1.5f);
    if (state == ButtonState::Hover)
        Fill(image, Subtract(Offset(shape, 0, 0), [shape](float x, float y) { return shape(x, y) + 1.6f; }),
             Solid(WithAlpha(theme.glow, 0.95f)));
    Fill(image, shape, VerticalGradient(0, face.top, h, face.bottom));
    // Adding 1 to the distance shrinks the shape by a pixel, and subtracting the half-plane keeps
    // only the part above 48% of the height.
    if (face.gloss > 0)
        Fill(image,
             Subtract([shape](float x, float y) { return shape(x, y) + 1.0f; }, HalfPlaneBelow(h * 0.48f)),
             VerticalGradient(0, WithAlpha(white, face.gloss), h * 0.48f,
                              WithAlpha(white, face.gloss * 0.15f)));
    // Removing a copy shifted down by 1.5 leaves a dark crescent along the upper inner edge, which
    // makes the button look sunk.
    if (state == ButtonState::Pressed)
        Fill(image, Subtract(shape, Offset(shape, 0, 1.5f)), Solid(WithAlpha(theme.dark, 0.6f)));
    Fill(image, Subtract(shape, [shape](float x, float y) { return shape(x, y) + 1.0f; }),
         Solid(WithAlpha(state == ButtonState::Disabled ? Greyed(theme.dark) : theme.dark, 0.55f)));

    if (glyph == Glyph::None)
        return image;
    if (round) {
        PaintGlyph(image, glyph, w / 2, h / 2 - 0.5f + sink, radius * 1.15f, face.ink, face.bottom);
    } else {
        // cy is the vertical middle of the pill, including the pressed shift.
        const float cx = h / 2 + 1, cy = h / 2 - 1 + sink, r = h / 2 - 4;
        Fill(image, Circle(cx, cy, r), Solid(WithAlpha(white, 0.22f)));
        PaintGlyph(image, glyph, cx, cy, r * 1.35f, face.ink, Mix(face.top, face.bottom, 0.5f));
    }
    return image;
}

} // namespace assetgen
