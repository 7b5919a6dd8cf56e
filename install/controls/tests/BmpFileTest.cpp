#include "install/controls/BmpFile.h"
#include "install/controls/tests/DamagedBmps.h"
#include "tools/assetgen/AssetWriters.h"

#include <gtest/gtest.h>

namespace {

using namespace damaged;

BmpVerdict Check(const Bytes& b, BmpLayout* out = nullptr) {
    BmpLayout layout;
    const BmpVerdict verdict = CheckBmpFile(b.data(), b.size(), layout);
    if (out)
        *out = layout;
    return verdict;
}

class DamagedFile : public testing::TestWithParam<Case> {};

TEST_P(DamagedFile, GetsItsVerdict) {
    const Bytes b = File(GetParam());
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

INSTANTIATE_TEST_SUITE_P(Bmp, DamagedFile, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The drawing call takes a BI_BITFIELDS file's three masks from info header bytes 40 to 52 whatever
// size the header declares: they must lie inside the file.
TEST(BmpFile, BitfieldMasksMustBeInsideTheFile) {
    const struct {
        uint32_t headerSize;
        bool withMasks;
        BmpVerdict expected;
    } cases[] = {
        {40, false, BmpVerdict::ColourTableOutside},
        {40, true, BmpVerdict::Accepted},
        {41, false, BmpVerdict::ColourTableOutside},
        {41, true, BmpVerdict::Accepted},
        {44, false, BmpVerdict::ColourTableOutside},
        {44, true, BmpVerdict::Accepted},
        {47, false, BmpVerdict::ColourTableOutside},
        {51, true, BmpVerdict::Accepted},
        {52, true, BmpVerdict::Accepted},
        {56, false, BmpVerdict::Accepted},
    };
    for (const auto& c : cases) {
        Bytes b = Bitfields32(c.headerSize, c.withMasks);
        b.shrink_to_fit();
        EXPECT_EQ(c.expected, Check(b)) << c.headerSize << (c.withMasks ? " with masks" : "");
    }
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
