// A strict BMP reader for tests: accepts only a well-formed BITMAPINFOHEADER file whose header
// sizes, file size field, colour table and pixel offset all agree with the file's length.
#pragma once

#include "tools/assetgen/AssetWriters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct BmpInfo {
    int32_t width = 0;
    int32_t height = 0; // as stored: negative for top-down files
    int bitsPerPixel = 0;
    uint32_t colorsUsed = 0;
    uint32_t pixelOffset = 0;
    std::vector<Rgba> palette;
    Image image; // decoded, top row first
};

// Empty error text when the file is accepted; otherwise what is wrong with it.
std::string ReadBmpStrict(const std::vector<uint8_t>& file, BmpInfo& info);

std::vector<uint8_t> ReadWholeFile(const std::string& path);

} // namespace assetgen
