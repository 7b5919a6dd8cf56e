// Damaged BMP files against the check. Whatever the check accepts is then read the way the DIB
// drawing call reads it, straight from the header fields, so that the sanitizer reports any byte
// the check let through outside the file.
#include "install/controls/BmpFile.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t Field(const uint8_t* p, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

volatile uint8_t sink;

void Touch(const uint8_t* from, uint64_t length) {
    uint8_t x = 0;
    for (uint64_t i = 0; i < length; ++i)
        x ^= from[i];
    sink = x;
}

void ReadAsDrawingDoes(const uint8_t* data) {
    const uint8_t* info = data + 14;
    const uint32_t infoSize = Field(info, 4);
    const int32_t width = static_cast<int32_t>(Field(info + 4, 4));
    const int32_t height = static_cast<int32_t>(Field(info + 8, 4));
    const uint32_t bitCount = Field(info + 14, 2);
    const uint32_t compression = Field(info + 16, 4);
    const uint32_t coloursUsed = Field(info + 32, 4);
    // The masks sit at bytes 40 to 52 of the info header whatever its declared size; the colour
    // table follows whichever ends later, with as many entries as colours used says at any depth.
    const uint64_t colours = coloursUsed ? coloursUsed : bitCount <= 8 ? (1u << bitCount) : 0;
    const uint64_t tableStart = compression == 3 ? std::max<uint64_t>(infoSize, 52) : infoSize;
    Touch(info, tableStart + colours * 4);
    Touch(info + 40, (bitCount <= 8 ? colours : 0) * 4);

    // A run-length stream is read up to its image size; plain rows for the full height.
    const uint8_t* pixels = data + Field(data + 10, 4);
    if (compression == 1 || compression == 2) {
        Touch(pixels, Field(info + 20, 4));
        return;
    }
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
    Touch(pixels, rowBytes * rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BmpLayout layout;
    if (CheckBmpFile(data, size, layout) != BmpVerdict::Accepted)
        return 0;
    ReadAsDrawingDoes(data);
    const std::vector<PaletteColour> palette = BmpPaletteColours(data, layout);
    if (!palette.empty())
        sink = palette.back().red;
    return 0;
}
