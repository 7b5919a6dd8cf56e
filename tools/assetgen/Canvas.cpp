/*
 * Supplies colour mixing, compositing and the shapes and paints that the painters combine. Fill
 * samples a shape and a paint at pixel centres, turns the distance into coverage and passes both
 * to BlendPixel. The shape and paint builders return closures that hold copies of their arguments,
 * so a combined shape stays valid after the shapes it was built from are gone.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Clamping comes before the cast, so values outside 0 to 255 saturate instead of wrapping.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

} // namespace

Rgba Hex(uint32_t rgb) {
    return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                255};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Rgba{Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t),
                Byte(a.a + (b.a - a.a) * t)};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = Byte(alpha * 255.0f);
    return c;
}

// Takes the weighted brightness, then moves it 35% towards 235, which lowers the contrast: black
// becomes 82 and white 248.
Rgba Greyed(Rgba c) {
    const uint8_t y = Byte(0.30f * c.r + 0.59f * c.g + 0.11f * c.b);
    return Mix(Rgba{y, y, y, c.a}, Rgba{235, 235, 235, c.a}, 0.35f);
}

void BlendPixel(Rgba& dst, Rgba src, float coverage) {
    const float sa = std::clamp(coverage, 0.0f, 1.0f) * src.a / 255.0f;
    // Besides saving work, this keeps outA above zero for the division below.
    if (sa <= 0.0f)
        return;
    const float da = dst.a / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    // Colours are not premultiplied, so they are weighted by alpha here and divided by the
    // resulting alpha.
    auto channel = [&](uint8_t s, uint8_t d) { return Byte((s * sa + d * da * (1.0f - sa)) / outA); };
    dst = Rgba{channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), Byte(outA * 255.0f)};
}

void Fill(Image& image, const Distance& shape, const Paint& paint, float softness) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // With softness 1, a distance of -0.5 gives full coverage, 0 gives half and 0.5 gives
            // none. Softness must not be zero; values above 1 are clamped in BlendPixel.
            const float coverage = 0.5f - shape(px, py) / softness;
            if (coverage > 0.0f)
                BlendPixel(image.at(x, y), paint(px, py), coverage);
        }
}

// The picture must be larger than twice the margin both ways, or the clamp bounds cross. With
// width 10 and margin 2, columns 2 to 7 are used.
Image Crop(const Image& image, int x0, int y0, int width, int height, int margin) {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.at(x, y) = image.at(std::clamp(x0 + x, margin, image.width - 1 - margin),
                                    std::clamp(y0 + y, margin, image.height - 1 - margin));
    return out;
}

Distance RoundedBox(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        // Distances are taken to the box shrunk by the radius, which is subtracted at the end. For
        // a box from 0 to 10 with radius 2, the point (12, 5) has qx = 7 - 3 = 4 and qy = -3,
        // giving 4 - 2 = 2.
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Distance Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance Capsule(float ax, float ay, float bx, float by, float radius) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Position of the nearest point along the segment; a segment of zero length becomes a
        // circle.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * t, py - dy * t) - radius;
    };
}

Distance Ring(float cx, float cy, float radius, float halfWidth) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfWidth; };
}

Distance HalfPlaneBelow(float line) {
    // y grows downwards, so points below the line come out negative.
    return [=](float, float y) { return line - y; };
}

Distance Union(Distance a, Distance b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Distance Intersect(Distance a, Distance b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Distance Subtract(Distance a, Distance b) {
    // Negating b swaps its inside and outside.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Distance Offset(Distance a, float dx, float dy) {
    return [=](float x, float y) { return a(x - dx, y - dy); };
}

Paint Solid(Rgba c) {
    return [=](float, float) { return c; };
}

Paint VerticalGradient(float y0, Rgba top, float y1, Rgba bottom) {
    // y0 and y1 must differ. Beyond them Mix clamps, so the end colours continue.
    return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint HorizontalGradient(float x0, Rgba left, float x1, Rgba right) {
    return [=](float x, float) { return Mix(left, right, (x - x0) / (x1 - x0)); };
}

} // namespace assetgen
