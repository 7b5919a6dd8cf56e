/*
 * Encodes an Image as a complete BMP file in memory. EncodeBmp checks the format and settles the
 * colour table first, then run-length encodes the pixels before it writes a header, because the
 * sizes in the headers depend on the compressed length. Uncompressed rows are encoded one at a
 * time after the colour table. Depths up to 8 bits look colours up through a single PaletteIndex,
 * so its cache serves the whole picture; 24 and 32 bits copy the channels directly.
 */
#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/ByteWriter.h"

#include <stdexcept>
#include <unordered_map>

namespace assetgen {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int32_t kPixelsPerMetre = 2835; // 72 dots per inch

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 gives 4
// words, so 16 bytes.
uint32_t RowStride(int width, int bits) {
    return ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
}

// Squared difference with green weighted most and blue least; alpha plays no part. The root is
// left out because callers only compare distances.
int ColourDistance(const Rgba& a, const Rgba& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

// Nearest table entry per colour, remembered since pictures repeat their colours a lot.
class PaletteIndex {
  public:
    explicit PaletteIndex(const std::vector<Rgba>& palette) : palette_(palette) {}
    uint8_t of(const Rgba& c) {
        // Alpha is left out of the key just as ColourDistance ignores it, so colours that differ
        // only in alpha share an entry.
        const uint32_t key = c.r | (c.g << 8) | (c.b << 16);
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        size_t best = 0;
        int bestDistance = ColourDistance(c, palette_[0]);
        // The search ends early on an exact match. The strict comparison below keeps the lowest
        // index when two entries are equally near.
        for (size_t i = 1; i < palette_.size() && bestDistance != 0; ++i) {
            const int d = ColourDistance(c, palette_[i]);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        cache_.emplace(key, static_cast<uint8_t>(best));
        return static_cast<uint8_t>(best);
    }

  private:
    // Held by reference, so the table must outlive this object and stay unchanged once indices are
    // cached. It may be empty only while no colour is looked up, as with 24 and 32 bits.
    const std::vector<Rgba>& palette_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

std::vector<uint8_t> EncodeRow(const Image& image, int y, int bits, PaletteIndex* index) {
    std::vector<uint8_t> row(RowStride(image.width, bits), 0);
    for (int x = 0; x < image.width; ++x) {
        const Rgba& c = image.at(x, y);
        switch (bits) {
        case 32:
            // Only the alpha byte is specific to 32 bits; the fall-through writes blue, green and
            // red with a step of 4.
            row[4 * x + 3] = c.a;
            [[fallthrough]];
        case 24: {
            const int step = bits / 8;
            row[step * x] = c.b;
            row[step * x + 1] = c.g;
            row[step * x + 2] = c.r;
            break;
        }
        default: {
            const int perByte = 8 / bits;
            // The leftmost pixel takes the highest bits. At 4 bits, pixel 2 goes into byte 1 with
            // shift 8 - 4 * 1 = 4 and pixel 3 into the same byte with shift 0. Combining with OR
            // relies on the row starting as zeros.
            const int shift = 8 - bits * (x % perByte + 1);
            row[x / perByte] |= static_cast<uint8_t>(index->of(c) << shift);
        }
        }
    }
    return row;
}

// One row's palette indices.
std::vector<uint8_t> RowIndices(const Image& image, int y, PaletteIndex& index) {
    std::vector<uint8_t> indices(static_cast<size_t>(image.width));
    for (int x = 0; x < image.width; ++x)
        indices[x] = index.of(image.at(x, y));
    return indices;
}

// Length of the run of equal indices starting at x, which must be in range. It stops at 255
// because the count is stored in one byte; a longer run continues as a new command.
size_t RunAt(const std::vector<uint8_t>& indices, size_t x) {
    size_t n = 1;
    while (x + n < indices.size() && n < 255 && indices[x + n] == indices[x])
        ++n;
    return n;
}

// One row as run-length commands: runs of two or more as (count, colour), stretches of three or
// more single pixels as literals (0, count, pixels, padded to 16 bits), the rest as runs of one.
void AppendRuns(const std::vector<uint8_t>& indices, int bits, std::vector<uint8_t>& out) {
    // A 4-bit run byte holds two indices that the reader alternates between, so both halves get
    // the same one: index 5 becomes 0x55.
    const auto colourByte = [bits](uint8_t i) { return bits == 8 ? i : static_cast<uint8_t>(i << 4 | i); };
    size_t x = 0;
    while (x < indices.size()) {
        const size_t run = RunAt(indices, x);
        if (run >= 2) {
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(colourByte(indices[x]));
            x += run;
            continue;
        }
        size_t end = x;
        // The stretch ends where a run of two or more begins. The pixel at x has already failed
        // that test, so count is at least 1 and the outer loop advances.
        while (end < indices.size() && end - x < 255 && RunAt(indices, end) < 2)
            ++end;
        const size_t count = end - x;
        // After a zero byte, the values 0, 1 and 2 are escape codes (end of line, end of bitmap,
        // delta), so a literal needs at least three pixels.
        if (count < 3) {
            for (; x < end; ++x) {
                out.push_back(1);
                out.push_back(colourByte(indices[x]));
            }
            continue;
        }
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(count));
        const size_t start = out.size();
        for (size_t i = 0; i < count; ++i) {
            if (bits == 8)
                out.push_back(indices[x + i]);
            else if (i % 2 == 0)
                out.push_back(static_cast<uint8_t>(indices[x + i] << 4));
            else
                out.back() |= indices[x + i];
        }
        // Five literal pixels at 4 bits take 3 bytes, so one zero is added to reach a 16-bit
        // boundary.
        if ((out.size() - start) % 2)
            out.push_back(0);
        x = end;
    }
}

std::vector<uint8_t> EncodeRunLength(const Image& image, int bits, PaletteIndex& index) {
    std::vector<uint8_t> out;
    // Rows go bottom-up, the only order allowed for compressed BMPs. Each ends with 0, 0, and the
    // picture with 0, 1.
    for (int y = image.height - 1; y >= 0; --y) {
        AppendRuns(RowIndices(image, y, index), bits, out);
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

} // namespace

std::vector<uint8_t> EncodeBmp(const Image& image, const BmpFormat& format) {
    const int bits = format.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        throw std::invalid_argument("unsupported bits per pixel");
    if (image.width <= 0 || image.height <= 0)
        throw std::invalid_argument("empty picture");

    std::vector<Rgba> palette;
    if (bits <= 8) {
        const size_t maxColours = size_t{1} << bits;
        // A palette supplied by the caller is used as it is, and pixels are matched to its nearest
        // entries.
        palette = format.palette.empty() ? BuildPalette(image, maxColours) : format.palette;
        if (palette.empty() || palette.size() > maxColours)
            throw std::invalid_argument("colour table does not fit the depth");
    }
    if (format.runLength && ((bits != 4 && bits != 8) || format.topDown))
        throw std::invalid_argument("run-length pictures are 4 or 8 bits, bottom-up");
    const bool fullTable = palette.size() == (size_t{1} << bits);
    PaletteIndex index(palette);
    const std::vector<uint8_t> runs =
        format.runLength ? EncodeRunLength(image, bits, index) : std::vector<uint8_t>{};
    const uint32_t stride = RowStride(image.width, bits);
    const uint32_t imageSize =
        format.runLength ? static_cast<uint32_t>(runs.size()) : stride * static_cast<uint32_t>(image.height);
    const uint32_t pixelOffset =
        kFileHeaderSize + kInfoHeaderSize + 4 * static_cast<uint32_t>(palette.size());

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(pixelOffset + imageSize);
    out.u16(0);
    out.u16(0);
    out.u32(pixelOffset);

    out.u32(kInfoHeaderSize);
    out.i32(image.width);
    // A negative height marks rows stored from the top down.
    out.i32(format.topDown ? -image.height : image.height);
    out.u16(1);
    out.u16(static_cast<uint32_t>(bits));
    out.u32(format.runLength ? (bits == 8 ? 1 : 2) : 0); // BI_RLE8, BI_RLE4 or BI_RGB
    out.u32(imageSize);
    out.i32(kPixelsPerMetre);
    out.i32(kPixelsPerMetre);
    // Zero stands for a full table of 2 to the power of the depth, so only a shorter table states
    // its length.
    out.u32(fullTable ? 0 : static_cast<uint32_t>(palette.size()));
    out.u32(0);
    for (const Rgba& c : palette) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }

    if (format.runLength) {
        out.append(runs);
        return out.take();
    }
    for (int i = 0; i < image.height; ++i) {
        const int y = format.topDown ? i : image.height - 1 - i;
        out.append(EncodeRow(image, y, bits, bits <= 8 ? &index : nullptr));
    }
    return out.take();
}

} // namespace assetgen
