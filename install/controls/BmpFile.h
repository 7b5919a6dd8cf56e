// Validation of a BMP file held in memory, before any of it is handed to the DIB drawing calls.
//
// A file is accepted only when every byte that drawing it reads lies inside the file: the 40-byte
// info header (or the larger one it declares), the bit-field masks and colour table that follow it,
// the colour table the palette is built from, and every pixel row, or for a run-length picture its
// whole stream of image-size bytes. A short or damaged file is refused whole rather than drawn
// partly, because the drawing call reads the header's full height of rows or its full image size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the parts of an accepted file lie.
struct BmpLayout {
    int32_t width = 0;
    int32_t height = 0; // negative for a top-down file
    uint16_t bitCount = 0;
    uint32_t pixelOffset = 0; // from the start of the file
    uint32_t paletteSize = 0; // entries of the logical palette; 0 above 8 bits per pixel
};

enum class BmpVerdict {
    Accepted,
    ShortFileHeader,    // fewer than the 14 bytes of the file header
    SizeMismatch,       // the header's file size is not the file's length
    NotBitmap,          // the type is not "BM"
    InfoHeaderOutside,  // the info header does not fit in the file, or is smaller than 40 bytes
    BadDimensions,      // width not positive, or height 0
    UnsupportedFormat,  // bit count or compression the drawing call does not take for this depth
    ColourTableOutside, // colour table (or masks) past the end, or more colours than the bit count allows
    PixelsOutside,      // pixel offset, the pixel rows or a run-length image size past the end
    RunsBroken,         // a run-length stream that overruns its image size or stops before its end
};

// Fills layout only when the file is accepted.
BmpVerdict CheckBmpFile(const uint8_t* data, size_t size, BmpLayout& layout);

// One logical palette entry, in the order of the platform's palette entry.
struct PaletteColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

// The palette of an accepted file: layout.paletteSize entries from the colour table at info + 40,
// stored there blue, green, red, reserved.
std::vector<PaletteColour> BmpPaletteColours(const uint8_t* data, const BmpLayout& layout);
