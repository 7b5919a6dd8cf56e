// Writers of the disc's binary asset formats: BMP pictures, icons, cursors and PCM sounds.
// Platform-free; every function returns the complete file as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// A picture held top row first, one Rgba per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h, Rgba fill = {});
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct BmpFormat {
    int bitsPerPixel = 24; // 1, 4, 8, 24 or 32
    bool topDown = false;  // negative height in the info header, first row stored first
    // Colour table for 1, 4 and 8 bits. Empty: the picture's own colours when they fit, otherwise a
    // median-cut reduction to 2^bits colours. A table shorter than 2^bits is written with its
    // length in the colours-used field; a full table with colours-used 0.
    std::vector<Rgba> palette;
    // 4 and 8 bits only: the rows as a BI_RLE4 / BI_RLE8 stream (bottom-up), with runs of one colour
    // and literal stretches, an end of line after every row and an end-of-picture mark.
    bool runLength = false;
};

// A BMP file: 14-byte file header, 40-byte info header (BI_RGB, or run-length), colour table, rows
// padded to 4 bytes. Indexed pictures map each pixel to the nearest table entry. Throws
// std::invalid_argument for an unsupported depth or compression, an empty picture or an oversized
// table.
std::vector<uint8_t> EncodeBmp(const Image& image, const BmpFormat& format = {});

// The colours of a picture reduced to at most maxColours entries (median cut).
std::vector<Rgba> BuildPalette(const Image& image, size_t maxColours);

// An .ico file with one 32-bit entry (alpha plus AND mask) per picture; pictures up to 256 pixels.
std::vector<uint8_t> EncodeIcon(const std::vector<Image>& images);
// A .cur file with one 32-bit picture and its hot spot.
std::vector<uint8_t> EncodeCursor(const Image& image, int hotX, int hotY);

// A RIFF WAVE file of 16-bit mono PCM samples.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, uint32_t sampleRate);

// Writes bytes to a file, replacing it; false when the file cannot be written completely.
bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace assetgen
