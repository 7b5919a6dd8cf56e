// Anti-aliased shape painting on an Image: shapes are signed distance functions (negative inside),
// paints give the colour at a point. Enough for gradients, rounded shapes and simple glyphs.
#pragma once

#include "tools/assetgen/AssetWriters.h"

#include <functional>

namespace assetgen {

using Distance = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

Rgba Hex(uint32_t rgb);
Rgba Mix(Rgba a, Rgba b, float t); // t = 0 gives a, 1 gives b (alpha mixed too)
Rgba WithAlpha(Rgba c, float alpha);
Rgba Greyed(Rgba c);

// Composites src over dst, src's alpha scaled by coverage.
void BlendPixel(Rgba& dst, Rgba src, float coverage);

// Paints every pixel that the shape covers; edges are smoothed over `softness` pixels.
void Fill(Image& image, const Distance& shape, const Paint& paint, float softness = 1.0f);
// A copy of a rectangle of the picture; points outside the picture shrunk by `margin` on each
// side take the nearest pixel inside it.
Image Crop(const Image& image, int x, int y, int width, int height, int margin = 0);

Distance RoundedBox(float x0, float y0, float x1, float y1, float radius);
Distance Circle(float cx, float cy, float radius);
Distance Capsule(float ax, float ay, float bx, float by, float radius);
Distance Ring(float cx, float cy, float radius, float halfWidth);
Distance HalfPlaneBelow(float y); // inside where the point lies below the line y
Distance Union(Distance a, Distance b);
Distance Intersect(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);
Distance Offset(Distance a, float dx, float dy);

Paint Solid(Rgba c);
Paint VerticalGradient(float y0, Rgba top, float y1, Rgba bottom);
Paint HorizontalGradient(float x0, Rgba left, float x1, Rgba right);

} // namespace assetgen
