#include "install/controls/BmpFile.h"

#include <algorithm>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kMaskBytes = 12;

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t ReadI32(const uint8_t* p) {
    return static_cast<int32_t>(ReadU32(p));
}

bool SupportedBitCount(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Whether [offset, offset + length) lies inside a file of size bytes.
bool Inside(uint64_t offset, uint64_t length, size_t size) {
    return offset <= size && length <= size - offset;
}

// Whether all rows of the picture, each padded to 4 bytes, lie inside the file from offset on.
bool PixelsInside(uint32_t offset, int32_t width, int32_t height, uint16_t bitCount, size_t size) {
    if (offset > size)
        return false;
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
    return rows <= (size - offset) / rowBytes;
}

// Whether a run-length stream of length bytes is whole: every command and its pixels lie inside
// it, and it reaches its end-of-picture mark, or the end of its last row when the mark is left out.
bool RunsComplete(const uint8_t* runs, uint64_t length, uint16_t bitCount, int32_t height) {
    uint64_t at = 0;
    int64_t row = 0;
    while (row < height) {
        if (length - at < 2)
            return false;
        const uint8_t count = runs[at];
        const uint8_t code = runs[at + 1];
        at += 2;
        if (count != 0)
            continue; // a run of one colour
        if (code == 0) {
            ++row; // end of line
        } else if (code == 1) {
            return true; // end of picture
        } else if (code == 2) {
            if (length - at < 2)
                return false;
            row += runs[at + 1]; // a move right and up
            at += 2;
        } else {
            // Literal pixels, padded to a 16-bit boundary.
            const uint64_t bytes = bitCount == 8 ? code : (code + 1u) / 2;
            const uint64_t padded = (bytes + 1) / 2 * 2;
            if (length - at < padded)
                return false;
            at += padded;
        }
    }
    return true;
}

} // namespace

BmpVerdict CheckBmpFile(const uint8_t* data, size_t size, BmpLayout& layout) {
    if (size < kFileHeaderBytes)
        return BmpVerdict::ShortFileHeader;
    if (ReadU32(data + 2) != size)
        return BmpVerdict::SizeMismatch;
    if (ReadU16(data) != 0x4D42)
        return BmpVerdict::NotBitmap;

    if (!Inside(kFileHeaderBytes, kInfoHeaderBytes, size))
        return BmpVerdict::InfoHeaderOutside;
    const uint8_t* info = data + kFileHeaderBytes;
    const uint32_t infoSize = ReadU32(info);
    if (infoSize < kInfoHeaderBytes || !Inside(kFileHeaderBytes, infoSize, size))
        return BmpVerdict::InfoHeaderOutside;

    const int32_t width = ReadI32(info + 4);
    const int32_t height = ReadI32(info + 8);
    const uint16_t bitCount = ReadU16(info + 14);
    const uint32_t compression = ReadU32(info + 16);
    const uint32_t coloursUsed = ReadU32(info + 32);
    if (width <= 0 || height == 0)
        return BmpVerdict::BadDimensions;
    if (!SupportedBitCount(bitCount))
        return BmpVerdict::UnsupportedFormat;
    const bool bitfields = compression == kBiBitfields && (bitCount == 16 || bitCount == 32);
    // Run-length pictures are stored bottom-up only.
    const bool runLength =
        ((compression == kBiRle8 && bitCount == 8) || (compression == kBiRle4 && bitCount == 4)) &&
        height > 0;
    if (compression != kBiRgb && !bitfields && !runLength)
        return BmpVerdict::UnsupportedFormat;

    uint32_t paletteSize = 0;
    if (bitCount <= 8) {
        const uint32_t possible = 1u << bitCount;
        if (coloursUsed > possible)
            return BmpVerdict::ColourTableOutside;
        paletteSize = coloursUsed != 0 ? coloursUsed : possible;
    }
    // The palette is read at info + 40. The drawing call takes the three masks from info + 40 to
    // info + 52 whatever the header declares, and its colour table (colours used, even above 8 bits
    // per pixel) from behind the header or the masks, whichever ends later.
    const uint64_t tableStart =
        std::max<uint64_t>(infoSize, bitfields ? kInfoHeaderBytes + kMaskBytes : kInfoHeaderBytes);
    const uint64_t drawnColours = bitCount <= 8 ? paletteSize : coloursUsed;
    if (!Inside(kFileHeaderBytes + kInfoHeaderBytes, uint64_t{paletteSize} * 4, size) ||
        !Inside(kFileHeaderBytes + tableStart, drawnColours * 4, size))
        return BmpVerdict::ColourTableOutside;

    const uint32_t pixelOffset = ReadU32(data + 10);
    if (runLength) {
        // The drawing call takes the image size as the stream's length.
        const uint32_t imageSize = ReadU32(info + 20);
        if (imageSize == 0 || !Inside(pixelOffset, imageSize, size))
            return BmpVerdict::PixelsOutside;
        if (!RunsComplete(data + pixelOffset, imageSize, bitCount, height))
            return BmpVerdict::RunsBroken;
    } else if (!PixelsInside(pixelOffset, width, height, bitCount, size)) {
        return BmpVerdict::PixelsOutside;
    }

    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.pixelOffset = pixelOffset;
    layout.paletteSize = paletteSize;
    return BmpVerdict::Accepted;
}

std::vector<PaletteColour> BmpPaletteColours(const uint8_t* data, const BmpLayout& layout) {
    const uint8_t* table = data + kFileHeaderBytes + kInfoHeaderBytes;
    std::vector<PaletteColour> colours(layout.paletteSize);
    for (uint32_t i = 0; i < layout.paletteSize; ++i) {
        colours[i].red = table[4 * i + 2];
        colours[i].green = table[4 * i + 1];
        colours[i].blue = table[4 * i];
    }
    return colours;
}
