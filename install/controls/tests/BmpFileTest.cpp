#include "install/controls/BmpFile.h"
#include "tools/assetgen/AssetWriters.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}
// Keeps the size field in step with the length, so that a case reaches the check after it.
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

// 8-bit pictures get a full 256-entry table, so the damage cases can cut into it.
Bytes Picture(int bits, int w = 6, int h = 4) {
    assetgen::BmpFormat format;
    format.bitsPerPixel = bits;
    if (bits == 8)
        format.palette = std::vector<assetgen::Rgba>(256, assetgen::Rgba{9, 9, 9});
    return assetgen::EncodeBmp(Stripes(w, h), format);
}

BmpVerdict Check(const Bytes& b, BmpLayout* out = nullptr) {
    BmpLayout layout;
    const BmpVerdict verdict = CheckBmpFile(b.data(), b.size(), layout);
    if (out)
        *out = layout;
    return verdict;
}

struct DamageCase {
    const char* name;
    int bits;
    std::function<void(Bytes&)> damage;
    BmpVerdict expected;
};

class DamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, GetsItsVerdict) {
    Bytes b = Picture(GetParam().bits);
    GetParam().damage(b);
    // The exact-size copy lets the sanitizer see any read past the end.
    Bytes exact(b);
    exact.shrink_to_fit();
    BmpLayout layout;
    layout.width = 77;
    const BmpVerdict verdict = CheckBmpFile(exact.data(), exact.size(), layout);
    EXPECT_EQ(GetParam().expected, verdict);
    if (verdict != BmpVerdict::Accepted)
        EXPECT_EQ(77, layout.width) << "a refused file leaves the layout alone";
}

const DamageCase kDamageCases[] = {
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
    {"RunLengthEncoded", 8, [](Bytes& b) { Put32(b, 30, 1); }, BmpVerdict::UnsupportedFormat},
    {"BitfieldsOn24Bits", 24, [](Bytes& b) { Put32(b, 30, 3); }, BmpVerdict::UnsupportedFormat},
    {"ColoursUsedBeyondBitCount", 8, [](Bytes& b) { Put32(b, 46, 257); }, BmpVerdict::ColourTableOutside},
    {"ColoursUsedHuge", 8, [](Bytes& b) { Put32(b, 46, 0xFFFFFFFFu); }, BmpVerdict::ColourTableOutside},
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

INSTANTIATE_TEST_SUITE_P(Bmp, DamagedFile, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A 32-bit BI_BITFIELDS file with the 40-byte header carries three masks after it, which the drawing
// call reads: they must lie inside the file too.
TEST(BmpFile, BitfieldMasksMustBeInsideTheFile) {
    Bytes b = Picture(32, 1, 1);
    ASSERT_EQ(58u, b.size());
    Put32(b, 30, 3);
    EXPECT_EQ(BmpVerdict::ColourTableOutside, Check(b));
    Bytes withMasks(b.begin(), b.begin() + 54);
    for (uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu}) {
        withMasks.resize(withMasks.size() + 4);
        Put32(withMasks, withMasks.size() - 4, mask);
    }
    withMasks.insert(withMasks.end(), b.begin() + 54, b.end());
    Put32(withMasks, 10, 66);
    Resize(withMasks, withMasks.size());
    EXPECT_EQ(BmpVerdict::Accepted, Check(withMasks));
}

struct PaletteCase {
    int bits;
    std::vector<assetgen::Rgba> table;
    uint32_t expectedSize;
};

TEST(BmpFile, PaletteSizeFollowsBitCountAndColoursUsed) {
    const PaletteCase cases[] = {
        {24, {}, 0},
        {32, {}, 0},
        {1, {}, 2},
        {8, std::vector<assetgen::Rgba>(256, assetgen::Rgba{1, 2, 3}), 256},
        {4, std::vector<assetgen::Rgba>(5, assetgen::Rgba{1, 2, 3}), 5},
    };
    for (const PaletteCase& c : cases) {
        assetgen::BmpFormat format;
        format.bitsPerPixel = c.bits;
        format.palette = c.table;
        const Bytes b = assetgen::EncodeBmp(Stripes(6, 4), format);
        BmpLayout layout;
        ASSERT_EQ(BmpVerdict::Accepted, CheckBmpFile(b.data(), b.size(), layout)) << c.bits;
        EXPECT_EQ(c.expectedSize, layout.paletteSize) << c.bits << " bits";
        EXPECT_EQ(c.expectedSize, BmpPaletteColours(b.data(), layout).size());
    }
}

TEST(BmpFile, PaletteTakesRedGreenBlueFromTheStoredOrder) {
    assetgen::BmpFormat format;
    format.bitsPerPixel = 4;
    format.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    const Bytes b = assetgen::EncodeBmp(Stripes(2, 2), format);
    BmpLayout layout;
    ASSERT_EQ(BmpVerdict::Accepted, CheckBmpFile(b.data(), b.size(), layout));
    const std::vector<PaletteColour> colours = BmpPaletteColours(b.data(), layout);
    ASSERT_EQ(3u, colours.size());
    EXPECT_EQ(b[54 + 4 * 1 + 2], colours[1].red);
    EXPECT_EQ(40, colours[1].red);
    EXPECT_EQ(50, colours[1].green);
    EXPECT_EQ(60, colours[1].blue);
    EXPECT_EQ(0, colours[1].flags);
    EXPECT_EQ(90, colours[2].blue);
}

TEST(BmpFile, LayoutCopiesTheHeaderUnchanged) {
    assetgen::BmpFormat format;
    format.topDown = true;
    const Bytes b = assetgen::EncodeBmp(Stripes(7, 3), format);
    BmpLayout layout;
    ASSERT_EQ(BmpVerdict::Accepted, CheckBmpFile(b.data(), b.size(), layout));
    EXPECT_EQ(7, layout.width);
    EXPECT_EQ(-3, layout.height);
    EXPECT_EQ(24, layout.bitCount);
    EXPECT_EQ(54u, layout.pixelOffset);
}

} // namespace
