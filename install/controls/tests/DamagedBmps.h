// Damaged BMP files, each made from an intact picture by one change, with the check's verdict on it.
// Shared by the check's native tests and the picture's tests under Wine.
#pragma once

#include "install/controls/BmpFile.h"
#include "tools/assetgen/AssetWriters.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace damaged {

using Bytes = std::vector<uint8_t>;

struct Case {
    const char* name;
    int bits;
    std::function<void(Bytes&)> damage;
    BmpVerdict expected;
};

const std::vector<Case>& Cases();
// The case's file: an intact 6 x 4 picture of its bit count with the damage done.
Bytes File(const Case& c);

void Put16(Bytes& b, size_t at, uint16_t v);
void Put32(Bytes& b, size_t at, uint32_t v);
// Keeps the size field in step with the length, so that a case reaches the check after it.
void Resize(Bytes& b, size_t n);
// Two colours in a checker pattern.
assetgen::Image Stripes(int w, int h);
// An intact picture; 8-bit pictures get a full 256-entry table, so the damage cases can cut into it.
Bytes Picture(int bits, int w = 6, int h = 4);
// A 9 x 4 run-length picture of 4 or 8 bits (BI_RLE4 / BI_RLE8): per row a run of four or five pixels
// and a literal stretch of the rest, an end of line after every row and the end-of-picture mark.
Bytes RunLength(int bits);
// Offsets of a run-length picture's fields.
constexpr size_t kImageSizeAt = 34;
uint32_t Get32(const Bytes& b, size_t at);
// A 1 x 1 BI_BITFIELDS picture of 32 bits whose info header declares headerSize bytes (40 or more),
// with the pixel right behind the header; with masks, the file also holds the three masks at info
// header bytes 40 to 52 (red, green, blue in the usual places).
Bytes Bitfields32(uint32_t headerSize, bool withMasks);

} // namespace damaged
