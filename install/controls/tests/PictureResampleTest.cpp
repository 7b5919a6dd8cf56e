#include "install/controls/PictureResample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

uint32_t Grey(int level) {
    return static_cast<uint32_t>(level) * 0x010101u;
}

PixelPicture Picture(int width, int height, uint32_t (*pixel)(int x, int y)) {
    PixelPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(pixel(x, y));
    return picture;
}

int Blue(const PixelPicture& picture, int x, int y) {
    return static_cast<int>(picture.pixels[static_cast<size_t>(y * picture.width + x)] & 0xFF);
}

TEST(PictureResample, ItsOwnSizeIsAnExactCopyAndNoSizeGivesNothing) {
    const PixelPicture noise =
        Picture(7, 5, [](int x, int y) { return 0x9E3779B9u * (x * 31 + y) & 0xFFFFFFu; });
    const PixelPicture same = ResamplePicture(noise, 7, 5);
    EXPECT_EQ(noise.pixels, same.pixels);
    EXPECT_TRUE(ResamplePicture(noise, 0, 5).pixels.empty());
    EXPECT_TRUE(ResamplePicture(PixelPicture{3, 3, {}}, 6, 6).pixels.empty()) << "pixels missing";
}

// The weights sum to one at every place and the edges repeat their pixels: a plain colour stays
// exactly that colour at every scale, also at the borders, with no channel bleeding into another.
TEST(PictureResample, APlainColourStaysPlainAtEveryScale) {
    const PixelPicture plain = Picture(600 / 20, 504 / 20, [](int, int) { return 0x00C08040u; });
    for (const auto& size : {std::pair{38, 32}, {45, 38}, {60, 50}, {15, 13}, {31, 25}}) {
        const PixelPicture scaled = ResamplePicture(plain, size.first, size.second);
        ASSERT_EQ(static_cast<size_t>(size.first * size.second), scaled.pixels.size());
        for (uint32_t pixel : scaled.pixels)
            ASSERT_EQ(0x00C08040u, pixel) << size.first << "x" << size.second;
    }
}

// Halving a one-pixel checkerboard must average it: a filter that only picks pixels (what a
// colour-dropping stretch does) gives black or white.
TEST(PictureResample, AReductionAveragesEverySourcePixel) {
    const PixelPicture board =
        Picture(40, 40, [](int x, int y) { return (x + y) % 2 ? Grey(255) : Grey(0); });
    const PixelPicture half = ResamplePicture(board, 20, 20);
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            ASSERT_NEAR(128, Blue(half, x, y), 2) << x << "," << y;
}

// An enlarged edge stays where it is and as sharp as the new grid allows: at 150 % the pixel that
// straddles two source pixels is their mean by the share it covers of each, the others are copies.
TEST(PictureResample, EachNewPixelIsTheMeanOfTheSourceItCovers) {
    const PixelPicture pair = Picture(2, 1, [](int x, int) { return Grey(x ? 90 : 0); });
    const PixelPicture scaled = ResamplePicture(pair, 3, 1);
    EXPECT_EQ(0, Blue(scaled, 0, 0));
    EXPECT_EQ(45, Blue(scaled, 1, 0));
    EXPECT_EQ(90, Blue(scaled, 2, 0));

    const PixelPicture edge = Picture(20, 4, [](int x, int) { return x < 10 ? Grey(40) : Grey(200); });
    const PixelPicture wide = ResamplePicture(edge, 30, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(x < 15 ? 40 : 200, Blue(wide, x, y)) << x << "," << y;

    // 125 %: each new pixel covers 0.8 of a ramp's source pixels, e.g. pixel 1 covers 0.2 of 0 and 0.6 of 80.
    const PixelPicture ramp = Picture(4, 1, [](int x, int) { return Grey(x * 80); });
    const PixelPicture larger = ResamplePicture(ramp, 5, 1);
    const int expected[] = {0, 60, 120, 180, 240};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(expected[x], Blue(larger, x, 0)) << x;
}

// The bands threads share a picture's resampling out by: stitched in any sizes they are the whole,
// the rows each band's source rows straddle included; a band outside the picture changes nothing.
TEST(PictureResample, BandsOfAnySizeMakeExactlyTheWholePicture) {
    const PixelPicture noise = Picture(37, 29, [](int x, int y) {
        return (static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u) & 0xFFFFFFu;
    });
    const std::pair<int, int> sizes[] = {{55, 43}, {46, 36}, {74, 58}, {20, 15}, {37, 61}};
    for (const auto& size : sizes) {
        const PixelPicture whole = ResamplePicture(noise, size.first, size.second);
        for (int band : {1, 2, 7, size.second}) {
            PixelPicture stitched = ResampleTarget(size.first, size.second);
            for (int top = 0; top < size.second; top += band)
                ResampleBand(noise, top, std::min(top + band, size.second), stitched);
            EXPECT_EQ(stitched.pixels, whole.pixels)
                << size.first << "x" << size.second << " in bands of " << band;
        }
    }
    PixelPicture untouched = ResampleTarget(55, 43);
    ResampleBand(noise, 40, 44, untouched);
    ResampleBand(noise, -1, 3, untouched);
    ResampleBand(noise, 5, 5, untouched);
    EXPECT_EQ(untouched.pixels, ResampleTarget(55, 43).pixels);
}

} // namespace
