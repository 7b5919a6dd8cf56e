/*
 * Paints a small flag chosen by country code on a white ground, then adds the same gloss and dark
 * frame to them all. White areas are simply left unpainted, and an unknown code throws.
 */
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

#include <stdexcept>

namespace assetgen {
namespace {

void Band(Image& image, float y0, float y1, Rgba c) {
    // The band runs past both sides so that only its upper and lower edges are smoothed, more
    // sharply than by default.
    Fill(image, RoundedBox(-2, y0, image.width + 2, y1, 0), Solid(c), 0.6f);
}

} // namespace

Image PaintFlag(int width, int height, const std::string& country) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Image image(width, height, Rgba{255, 255, 255, 255});
    if (country == "de") {
        Band(image, -2, h / 3, Hex(0x1A1A1A));
        Band(image, h / 3, 2 * h / 3, Hex(0xDD0000));
        Band(image, 2 * h / 3, h + 2, Hex(0xFFCE00));
    } else if (country == "jp") {
        Fill(image, Circle(w / 2, h / 2, h * 0.3f), Solid(Hex(0xBC002D)));
    } else if (country == "us") {
        // Seven red stripes take the even thirteenths of the height: i = 3 covers 6/13 to 7/13.
        // The gaps stay white.
        for (int i = 0; i < 7; ++i)
            Band(image, h * (2 * i) / 13.0f, h * (2 * i + 1) / 13.0f, Hex(0xB22234));
        // Drawn after the stripes because it covers the left part of the upper seven.
        Fill(image, RoundedBox(-2, -2, w * 0.42f, h * 7 / 13.0f, 0), Solid(Hex(0x3C3B6E)), 0.6f);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                Fill(image, Circle(w * (0.06f + 0.1f * col), h * (0.09f + 0.16f * row), 0.7f),
                     Solid(Hex(0xFFFFFF)));
    } else {
        throw std::invalid_argument("no flag for " + country);
    }
    // A little gloss and a dark edge, like a small button.
    Fill(image, RoundedBox(-2, -2, w + 2, h * 0.45f, 0), Solid(WithAlpha(Hex(0xFFFFFF), 0.18f)));
    Fill(image, Subtract(RoundedBox(0, 0, w, h, 0), RoundedBox(1, 1, w - 1, h - 1, 0)), Solid(Hex(0x404040)));
    return image;
}

} // namespace assetgen
