/*
 * Reduces a picture's colours to a palette of limited size, without regard to alpha. The pixels
 * are counted into a histogram; if the distinct colours fit, they are returned unchanged.
 * Otherwise they form one box that is split again and again, and each final box gives its average,
 * weighted by pixel count.
 */
#include "tools/assetgen/AssetWriters.h"

#include <algorithm>
#include <map>

namespace assetgen {
namespace {

struct WeightedColour {
    Rgba colour;
    uint64_t count;
};

using Box = std::vector<WeightedColour>;

int Channel(const Rgba& c, int channel) {
    return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
}

// The channel with the widest spread of a box, and that spread.
std::pair<int, int> WidestChannel(const Box& box) {
    int best = 0, bestRange = -1;
    for (int ch = 0; ch < 3; ++ch) {
        int lo = 255, hi = 0;
        for (const auto& wc : box) {
            lo = std::min(lo, Channel(wc.colour, ch));
            hi = std::max(hi, Channel(wc.colour, ch));
        }
        // Strictly greater, so a tie goes to the earlier channel; the start at -1 lets even a box
        // without spread name one.
        if (hi - lo > bestRange) {
            bestRange = hi - lo;
            best = ch;
        }
    }
    return {best, bestRange};
}

Rgba Average(const Box& box) {
    uint64_t r = 0, g = 0, b = 0, n = 0;
    for (const auto& wc : box) {
        r += wc.colour.r * wc.count;
        g += wc.colour.g * wc.count;
        b += wc.colour.b * wc.count;
        n += wc.count;
    }
    // Adding n / 2 rounds to nearest: one pixel of 10 and one of 11 give (21 + 1) / 2 = 11. The
    // box must not be empty, or n is 0.
    return Rgba{static_cast<uint8_t>((r + n / 2) / n), static_cast<uint8_t>((g + n / 2) / n),
                static_cast<uint8_t>((b + n / 2) / n), 255};
}

} // namespace

std::vector<Rgba> BuildPalette(const Image& image, size_t maxColours) {
    // The ordered map makes the result independent of where the colours lie in the picture.
    std::map<uint32_t, uint64_t> histogram;
    for (const Rgba& c : image.pixels)
        ++histogram[c.r | (c.g << 8) | (c.b << 16)];

    Box all;
    for (const auto& [key, count] : histogram)
        all.push_back({Rgba{static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8),
                            static_cast<uint8_t>(key >> 16), 255},
                       count});
    if (all.size() <= maxColours) {
        std::vector<Rgba> exact;
        for (const auto& wc : all)
            exact.push_back(wc.colour);
        return exact;
    }

    // Median cut: split the box with the widest channel at its weighted median until enough boxes.
    std::vector<Box> boxes{std::move(all)};
    while (boxes.size() < maxColours) {
        // An index past the end means that no box can be split.
        size_t pick = boxes.size();
        int pickRange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const int range = boxes[i].size() > 1 ? WidestChannel(boxes[i]).second : 0;
            if (range > pickRange) {
                pickRange = range;
                pick = i;
            }
        }
        if (pick == boxes.size())
            break;
        Box& box = boxes[pick];
        const int ch = WidestChannel(box).first;
        std::sort(box.begin(), box.end(), [ch](const WeightedColour& a, const WeightedColour& b) {
            return Channel(a.colour, ch) < Channel(b.colour, ch);
        });
        uint64_t total = 0;
        for (const auto& wc : box)
            total += wc.count;
        uint64_t running = 0;
        size_t cut = 1;
        // The limits keep at least one colour on each side: counts 5, 1, 1, 1 cut after the first,
        // counts 1, 1, 1, 5 before the last.
        for (; cut < box.size() - 1; ++cut) {
            running += box[cut - 1].count;
            if (running * 2 >= total)
                break;
        }
        // Taken before push_back, which may move the boxes and leave the reference dangling.
        Box upper(box.begin() + static_cast<long>(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgba> palette;
    for (const Box& box : boxes)
        palette.push_back(Average(box));
    return palette;
}

} // namespace assetgen
