/*
 * Looks glyphs up by name and paints them from a few combined distance shapes. Positions and sizes
 * are multiples of half the glyph's side, measured from its centre, so a glyph keeps its
 * proportions at different sizes. Parts in the paper colour go on after the ink they are meant to
 * cut into.
 */
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Skin.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen {

Glyph GlyphNamed(const std::string& name) {
    static const struct {
        const char* name;
        Glyph glyph;
    } names[] = {{"none", Glyph::None},       {"disc", Glyph::Disc},           {"document", Glyph::Document},
                 {"folder", Glyph::Folder},   {"book", Glyph::Book},           {"check", Glyph::Check},
                 {"sliders", Glyph::Sliders}, {"stack", Glyph::Stack},         {"question", Glyph::Question},
                 {"cross", Glyph::Cross},     {"arrow-left", Glyph::ArrowLeft}};
    // The comparison is exact, including case, and a name not in the table throws instead of
    // falling back to Glyph::None.
    for (const auto& n : names)
        if (name == n.name)
            return n.glyph;
    throw std::invalid_argument("unknown glyph " + name);
}

// Glyphs are drawn in `ink` inside a square of side `size` centred on (cx, cy); `paper` is the
// colour behind them, used for the lines cut into a glyph.
void PaintGlyph(Image& image, Glyph glyph, float cx, float cy, float size, Rgba ink, Rgba paper) {
    const float s = size / 2;
    // Used as a radius, so a line is twice this wide. Size 20 gives 1.6, while size 8 would give
    // 0.64 and is raised to 0.9 to stay visible.
    const float stroke = std::max(0.9f, s * 0.16f);
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Disc:
        // The ring spans 0.52 to 0.92 of s and the hub ends at 0.16, which leaves a gap between
        // them.
        Fill(image, Union(Ring(cx, cy, s * 0.72f, s * 0.2f), Circle(cx, cy, s * 0.16f)), Solid(ink));
        break;
    case Glyph::Document: {
        const Distance page =
            RoundedBox(cx - s * 0.62f, cy - s * 0.85f, cx + s * 0.62f, cy + s * 0.85f, s * 0.1f);
        // The folded top-right corner is cut off along a diagonal.
        const Distance corner = [=](float x, float y) {
            // Negative, and so cut away, where x - y relative to the centre exceeds 0.85 s; the
            // page's top-right corner has 1.47 s. The factor 0.7071 is one over the root of 2 and
            // turns the difference along the diagonal into a distance in pixels, which the edge
            // smoothing needs.
            return (s * 0.85f - ((x - cx) - (y - cy))) * 0.7071f;
        };
        Fill(image, Subtract(page, corner), Solid(ink));
        for (int i = 0; i < 3; ++i) {
            const float ly = cy - s * 0.2f + i * s * 0.32f;
            Fill(image, Capsule(cx - s * 0.35f, ly, cx + s * 0.35f, ly, stroke * 0.45f), Solid(paper));
        }
        break;
    }
    case Glyph::Folder:
        // Body and tab overlap and are joined before filling, so there is no seam and translucent
        // ink is not blended twice.
        Fill(image,
             Union(RoundedBox(cx - s * 0.85f, cy - s * 0.45f, cx + s * 0.85f, cy + s * 0.72f, s * 0.12f),
                   RoundedBox(cx - s * 0.85f, cy - s * 0.68f, cx - s * 0.05f, cy - s * 0.25f, s * 0.1f)),
             Solid(ink));
        Fill(image, Capsule(cx - s * 0.6f, cy - s * 0.22f, cx + s * 0.6f, cy - s * 0.22f, stroke * 0.4f),
             Solid(WithAlpha(paper, 0.6f)));
        break;
    case Glyph::Book:
        for (float side : {-1.0f, 1.0f}) {
            // side mirrors the page about the spine. On the left, inner lies to the right of
            // outer, hence the min and max below, since RoundedBox needs its edges in order.
            const float inner = cx + side * s * 0.07f, outer = cx + side * s * 0.9f;
            Fill(image,
                 RoundedBox(std::min(inner, outer), cy - s * 0.7f, std::max(inner, outer), cy + s * 0.7f,
                            s * 0.1f),
                 Solid(ink));
            for (int i = 0; i < 3; ++i) {
                const float ly = cy - s * 0.35f + i * s * 0.32f;
                Fill(image, Capsule(cx + side * s * 0.25f, ly, cx + side * s * 0.7f, ly, stroke * 0.4f),
                     Solid(paper));
            }
        }
        break;
    case Glyph::Check:
        // Both strokes share the low point at (-0.15 s, 0.45 s), where their round ends form the
        // joint.
        Fill(image,
             Union(Capsule(cx - s * 0.6f, cy, cx - s * 0.15f, cy + s * 0.45f, stroke),
                   Capsule(cx - s * 0.15f, cy + s * 0.45f, cx + s * 0.65f, cy - s * 0.5f, stroke)),
             Solid(ink));
        break;
    case Glyph::Sliders:
        for (int i = 0; i < 3; ++i) {
            const float lx = cx + (i - 1) * s * 0.6f;
            // The middle knob sits above the centre and the outer two below it, as y grows
            // downwards.
            const float knob = cy + (i == 1 ? -0.35f : 0.3f) * s;
            Fill(image, Capsule(lx, cy - s * 0.75f, lx, cy + s * 0.75f, stroke * 0.5f), Solid(ink));
            Fill(image, Circle(lx, knob, stroke * 1.5f), Solid(ink));
        }
        break;
    case Glyph::Stack:
        for (int i = 0; i < 3; ++i) {
            // Bars are laid from the bottom up and get narrower: half widths are 0.85, 0.63 and
            // 0.41 of s.
            const float half = s * (0.85f - i * 0.22f);
            const float ly = cy + s * 0.55f - i * s * 0.55f;
            Fill(image, RoundedBox(cx - half, ly - stroke, cx + half, ly + stroke, stroke), Solid(ink));
        }
        break;
    case Glyph::Question: {
        const float top = cy - s * 0.3f, radius = s * 0.38f;
        // Negative above the ring's centre or to the right of it. Intersecting with this removes
        // the lower left quarter of the ring, so the hook runs from the left over the top and ends
        // at the bottom.
        const Distance upperOrRight = [=](float x, float y) { return std::min(y - top, cx - x); };
        Fill(image, Intersect(Ring(cx, top, radius, stroke * 0.8f), upperOrRight), Solid(ink));
        // The stem starts at the open lower end of the hook, so the two join.
        Fill(image, Capsule(cx, top + radius, cx, top + radius + s * 0.2f, stroke * 0.8f), Solid(ink));
        Fill(image, Circle(cx, cy + s * 0.68f, stroke * 0.95f), Solid(ink));
        break;
    }
    case Glyph::Cross:
        Fill(image,
             Union(Capsule(cx - s * 0.5f, cy - s * 0.5f, cx + s * 0.5f, cy + s * 0.5f, stroke),
                   Capsule(cx - s * 0.5f, cy + s * 0.5f, cx + s * 0.5f, cy - s * 0.5f, stroke)),
             Solid(ink));
        break;
    case Glyph::ArrowLeft:
        // The shaft and both head strokes start from the same tip at the left, so the point stays
        // closed at any stroke width.
        Fill(image,
             Union(Capsule(cx - s * 0.55f, cy, cx + s * 0.6f, cy, stroke),
                   Union(Capsule(cx - s * 0.55f, cy, cx - s * 0.05f, cy - s * 0.5f, stroke),
                         Capsule(cx - s * 0.55f, cy, cx - s * 0.05f, cy + s * 0.5f, stroke))),
             Solid(ink));
        break;
    }
}

} // namespace assetgen
