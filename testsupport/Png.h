#pragma once
// PNG encoding of captured pictures: 8-bit RGB, no filtering, zlib stream of stored (uncompressed)
// deflate blocks. Big files, but no compressor to get wrong and any viewer reads them.

#include "testsupport/RgbImage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

std::vector<std::uint8_t> encodePng(const RgbImage& image);
// Writes the PNG to a file; false when the image is empty or the file cannot be written.
bool writePng(const RgbImage& image, const std::string& path);

} // namespace testsupport
