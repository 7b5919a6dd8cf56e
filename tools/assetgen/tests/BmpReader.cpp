/*
 * Decodes an uncompressed BMP and returns an error text at the first thing that disagrees. The
 * order of the checks matters: the length is tested before any header field is read, and the sizes
 * before the rows, so that later reads stay within the file. After an error the info may be partly
 * filled and should not be used.
 */
#include "tools/assetgen/tests/BmpReader.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

// Little-endian, without a range check: the caller must know that the bytes exist.
uint32_t U16(const std::vector<uint8_t>& f, size_t at) {
    return f[at] | (f[at + 1] << 8);
}
uint32_t U32(const std::vector<uint8_t>& f, size_t at) {
    return U16(f, at) | (U16(f, at + 2) << 16);
}

} // namespace

std::string ReadBmpStrict(const std::vector<uint8_t>& f, BmpInfo& info) {
    if (f.size() < 54)
        return "shorter than the two headers";
    if (f[0] != 'B' || f[1] != 'M')
        return "type is not BM";
    if (U32(f, 2) != f.size())
        return "file size field " + std::to_string(U32(f, 2)) + " differs from length " +
               std::to_string(f.size());
    if (U16(f, 6) != 0 || U16(f, 8) != 0)
        return "reserved words are not zero";
    if (U32(f, 14) != 40)
        return "info header size is not 40";
    info.width = static_cast<int32_t>(U32(f, 18));
    info.height = static_cast<int32_t>(U32(f, 22));
    info.bitsPerPixel = static_cast<int>(U16(f, 28));
    info.colorsUsed = U32(f, 46);
    info.pixelOffset = U32(f, 10);
    const int bits = info.bitsPerPixel;
    // The limit also keeps the row arithmetic below in 32 bits: 16384 pixels of 32 bits make 65536
    // bytes a row, and 16384 such rows 2^30.
    if (info.width <= 0 || info.height == 0 || info.width > 16384 || std::abs(info.height) > 16384)
        return "bad dimensions";
    if (U16(f, 26) != 1)
        return "planes is not 1";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return "unsupported bit count";
    if (U32(f, 30) != 0)
        return "compressed";
    const uint32_t maxColours = bits <= 8 ? (1u << bits) : 0;
    if (info.colorsUsed > maxColours)
        return "colours-used field too large";
    // Zero in the field stands for a full table, 256 entries at 8 bits.
    const uint32_t tableEntries = info.colorsUsed ? info.colorsUsed : maxColours;
    const uint32_t rows = static_cast<uint32_t>(std::abs(info.height));
    // Rows are padded to 4 bytes: 7 pixels of 24 bits take 21 bytes, stored as 24.
    const uint32_t stride = ((static_cast<uint32_t>(info.width) * bits + 31) / 32) * 4;
    if (U32(f, 34) != 0 && U32(f, 34) != stride * rows)
        return "image size field disagrees";
    if (info.pixelOffset != 54 + 4 * tableEntries)
        return "pixel offset does not follow the colour table";
    if (static_cast<uint64_t>(info.pixelOffset) + uint64_t{stride} * rows != f.size())
        return "pixel rows do not end at the end of the file";

    info.palette.clear();
    for (uint32_t i = 0; i < tableEntries; ++i) {
        const size_t at = 54 + 4 * i;
        info.palette.push_back(Rgba{f[at + 2], f[at + 1], f[at], 255});
    }
    info.image = Image(info.width, static_cast<int>(rows));
    for (uint32_t r = 0; r < rows; ++r) {
        const size_t row = info.pixelOffset + size_t{stride} * r;
        // A positive height means bottom-up rows: of 5, the first in the file is y = 4.
        const int y = info.height < 0 ? static_cast<int>(r) : static_cast<int>(rows - 1 - r);
        for (int x = 0; x < info.width; ++x) {
            Rgba& out = info.image.at(x, y);
            if (bits >= 24) {
                const size_t at = row + static_cast<size_t>(x) * (bits / 8);
                out = Rgba{f[at + 2], f[at + 1], f[at], bits == 32 ? f[at + 3] : uint8_t{255}};
            } else {
                const int perByte = 8 / bits;
                // The leftmost pixel has the highest bits: at 4 bits x = 0 shifts by 4 and x = 1
                // by 0.
                const uint32_t index =
                    (f[row + x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1u << bits) - 1);
                if (index >= tableEntries)
                    return "pixel index outside the colour table";
                out = info.palette[index];
            }
        }
    }
    return {};
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    // A file that can't be opened gives an empty vector, which ReadBmpStrict refuses as too short.
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace assetgen
