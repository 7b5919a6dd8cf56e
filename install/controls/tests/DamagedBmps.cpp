#include "install/controls/tests/DamagedBmps.h"

#include "tools/assetgen/AssetWriters.h"

#include <algorithm>
#include <climits>

namespace damaged {

void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}
void Resize(Bytes& b, size_t n) {
    b.resize(n);
    if (n >= 6)
        Put32(b, 2, static_cast<uint32_t>(n));
}

assetgen::Image Stripes(int w, int h) {
    assetgen::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.at(x, y) = (x + y) % 2 ? assetgen::Rgba{200, 10, 30} : assetgen::Rgba{5, 90, 250};
    return image;
}

Bytes Picture(int bits, int w, int h) {
    assetgen::BmpFormat format;
    format.bitsPerPixel = bits;
    if (bits == 8)
        format.palette = std::vector<assetgen::Rgba>(256, assetgen::Rgba{9, 9, 9});
    return assetgen::EncodeBmp(Stripes(w, h), format);
}

uint32_t Get32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

Bytes RunLength(int bits) {
    assetgen::Image image = Stripes(9, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.at(x, y) = image.at(0, 0);
    assetgen::BmpFormat format;
    format.bitsPerPixel = bits;
    format.runLength = true;
    return assetgen::EncodeBmp(image, format);
}

// Shortens a run-length picture's stream by bytes, keeping its image size in step.
void CutRuns(Bytes& b, size_t bytes) {
    Resize(b, b.size() - bytes);
    Put32(b, kImageSizeAt, Get32(b, kImageSizeAt) - static_cast<uint32_t>(bytes));
}

Bytes Bitfields32(uint32_t headerSize, bool withMasks) {
    const Bytes plain = Picture(32, 1, 1);
    Bytes b(plain.begin(), plain.begin() + 54);
    const uint32_t headerEnd = 14 + (withMasks ? std::max<uint32_t>(headerSize, 52) : headerSize);
    b.resize(headerEnd);
    if (withMasks) {
        Put32(b, 54, 0xFF0000u);
        Put32(b, 58, 0xFF00u);
        Put32(b, 62, 0xFFu);
    }
    b.insert(b.end(), plain.begin() + 54, plain.end());
    Put32(b, 10, headerEnd);
    Put32(b, 14, headerSize);
    Put32(b, 30, 3);
    Resize(b, b.size());
    return b;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Intact8", 8, [](Bytes&) {}, BmpVerdict::Accepted},
        {"ExtraBytesAppended", 24, [](Bytes& b) { b.push_back(0); }, BmpVerdict::SizeMismatch},
        {"ExtraBytesWithSizeField", 24, [](Bytes& b) { Resize(b, b.size() + 3); }, BmpVerdict::Accepted},
        {"SizeFieldTooSmall", 24, [](Bytes& b) { Put32(b, 2, static_cast<uint32_t>(b.size() - 1)); },
         BmpVerdict::SizeMismatch},
        {"NotBmEvenWithRightSize", 24, [](Bytes& b) { b[1] = 'N'; }, BmpVerdict::NotBitmap},
        {"ThirteenBytes", 24, [](Bytes& b) { b.resize(13); }, BmpVerdict::ShortFileHeader},
        {"Empty", 24, [](Bytes& b) { b.clear(); }, BmpVerdict::ShortFileHeader},
        {"OnlyFileHeader", 24, [](Bytes& b) { Resize(b, 14); }, BmpVerdict::InfoHeaderOutside},
        {"InfoHeaderCut", 24, [](Bytes& b) { Resize(b, 40); }, BmpVerdict::InfoHeaderOutside},
        {"CoreHeaderSize", 24, [](Bytes& b) { Put32(b, 14, 12); }, BmpVerdict::InfoHeaderOutside},
        {"InfoSizePastEnd", 24, [](Bytes& b) { Put32(b, 14, 0xFFFFFFF0u); }, BmpVerdict::InfoHeaderOutside},
        {"WidthZero", 24, [](Bytes& b) { Put32(b, 18, 0); }, BmpVerdict::BadDimensions},
        {"WidthNegative", 24, [](Bytes& b) { Put32(b, 18, static_cast<uint32_t>(-6)); },
         BmpVerdict::BadDimensions},
        {"HeightZero", 24, [](Bytes& b) { Put32(b, 22, 0); }, BmpVerdict::BadDimensions},
        {"BitCount0", 24, [](Bytes& b) { Put16(b, 28, 0); }, BmpVerdict::UnsupportedFormat},
        {"BitCount3", 24, [](Bytes& b) { Put16(b, 28, 3); }, BmpVerdict::UnsupportedFormat},
        {"BitCount7", 8, [](Bytes& b) { Put16(b, 28, 7); }, BmpVerdict::UnsupportedFormat},
        {"BitCount64", 32, [](Bytes& b) { Put16(b, 28, 64); }, BmpVerdict::UnsupportedFormat},
        {"BitfieldsOn24Bits", 24, [](Bytes& b) { Put32(b, 30, 3); }, BmpVerdict::UnsupportedFormat},
        {"ColoursUsedBeyondBitCount", 8, [](Bytes& b) { Put32(b, 46, 257); }, BmpVerdict::ColourTableOutside},
        {"ColoursUsedHuge", 8, [](Bytes& b) { Put32(b, 46, 0xFFFFFFFFu); }, BmpVerdict::ColourTableOutside},
        {"ColoursUsedOn24BitsPastEnd", 24, [](Bytes& b) { Put32(b, 46, 1000); },
         BmpVerdict::ColourTableOutside},
        {"BitfieldsShortHeaderMasksPastEnd", 32, [](Bytes& b) { b = Bitfields32(44, false); },
         BmpVerdict::ColourTableOutside},
        {"RunLength8", 8, [](Bytes& b) { b = RunLength(8); }, BmpVerdict::Accepted},
        {"RunLength4", 4, [](Bytes& b) { b = RunLength(4); }, BmpVerdict::Accepted},
        {"RunLengthWithoutEndMark", 8,
         [](Bytes& b) {
             b = RunLength(8);
             CutRuns(b, 2);
         },
         BmpVerdict::Accepted},
        {"RunLengthTruncated", 8,
         [](Bytes& b) {
             b = RunLength(8);
             Resize(b, b.size() - 4);
         },
         BmpVerdict::PixelsOutside},
        {"RunLengthImageSizePastEnd", 4,
         [](Bytes& b) {
             b = RunLength(4);
             Put32(b, kImageSizeAt, Get32(b, kImageSizeAt) + 1);
         },
         BmpVerdict::PixelsOutside},
        {"RunLengthImageSizeHuge", 8,
         [](Bytes& b) {
             b = RunLength(8);
             Put32(b, kImageSizeAt, 0xFFFFFFFFu);
         },
         BmpVerdict::PixelsOutside},
        {"RunLengthImageSizeZero", 8,
         [](Bytes& b) {
             b = RunLength(8);
             Put32(b, kImageSizeAt, 0);
         },
         BmpVerdict::PixelsOutside},
        {"RunLengthLastLineCut", 4,
         [](Bytes& b) {
             b = RunLength(4);
             CutRuns(b, 4);
         },
         BmpVerdict::RunsBroken},
        {"RunLengthLiteralPastImageSize", 8,
         [](Bytes& b) {
             b = RunLength(8);
             b[Get32(b, 10) + 3] = 255;
         },
         BmpVerdict::RunsBroken},
        {"RunLengthMoveCut", 8,
         [](Bytes& b) {
             b = RunLength(8);
             CutRuns(b, 2);
             b[b.size() - 1] = 2;
         },
         BmpVerdict::RunsBroken},
        {"RunLengthTopDown", 8,
         [](Bytes& b) {
             b = RunLength(8);
             Put32(b, 22, static_cast<uint32_t>(-4));
         },
         BmpVerdict::UnsupportedFormat},
        {"RunLength8On4Bits", 4,
         [](Bytes& b) {
             b = RunLength(4);
             Put32(b, 30, 1);
         },
         BmpVerdict::UnsupportedFormat},
        {"RunLength4On8Bits", 8,
         [](Bytes& b) {
             b = RunLength(8);
             Put32(b, 30, 2);
         },
         BmpVerdict::UnsupportedFormat},
        {"ColourTableCut", 8, [](Bytes& b) { Resize(b, 54 + 100); }, BmpVerdict::ColourTableOutside},
        {"LargeInfoHeaderPushesTableOut", 8,
         [](Bytes& b) { Put32(b, 14, static_cast<uint32_t>(b.size() - 14 - 1000)); },
         BmpVerdict::ColourTableOutside},
        {"PixelOffsetPastEnd", 24, [](Bytes& b) { Put32(b, 10, static_cast<uint32_t>(b.size() + 1)); },
         BmpVerdict::PixelsOutside},
        {"PixelOffsetHuge", 24, [](Bytes& b) { Put32(b, 10, 0xFFFFFFFFu); }, BmpVerdict::PixelsOutside},
        {"PixelOffsetOneRowShort", 24, [](Bytes& b) { Put32(b, 10, 54 + 1); }, BmpVerdict::PixelsOutside},
        {"LastRowCut", 24, [](Bytes& b) { Resize(b, b.size() - 1); }, BmpVerdict::PixelsOutside},
        {"HugeHeightTinyFile", 24, [](Bytes& b) { Put32(b, 22, 1000000); }, BmpVerdict::PixelsOutside},
        {"MostNegativeHeight", 24, [](Bytes& b) { Put32(b, 22, 0x80000000u); }, BmpVerdict::PixelsOutside},
        {"HugeWidthTinyFile", 32, [](Bytes& b) { Put32(b, 18, INT_MAX); }, BmpVerdict::PixelsOutside},
        {"HugeBothTinyFile", 32,
         [](Bytes& b) {
             Put32(b, 18, INT_MAX);
             Put32(b, 22, 0x80000000u);
         },
         BmpVerdict::PixelsOutside},
        {"TopDown", 24, [](Bytes& b) { Put32(b, 22, static_cast<uint32_t>(-4)); }, BmpVerdict::Accepted},
    };
    return cases;
}

Bytes File(const Case& c) {
    Bytes b = Picture(c.bits);
    c.damage(b);
    return b;
}

} // namespace damaged
