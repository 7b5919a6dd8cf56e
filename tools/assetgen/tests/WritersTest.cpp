/*
 * Checks the BMP, icon and WAV writers by reading their bytes back. Plain BMP files go through the
 * strict reader, run-length files, which that reader refuses, through ImageMagick, and icon,
 * cursor and WAV headers are compared field by field at fixed offsets. Damaged files then show
 * that the strict reader does refuse, without which the round trips would prove little.
 */
#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/tests/BmpReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace assetgen;

namespace {

uint32_t U16(const std::vector<uint8_t>& f, size_t at) {
    return f[at] | (f[at + 1] << 8);
}
uint32_t U32(const std::vector<uint8_t>& f, size_t at) {
    return U16(f, at) | (U16(f, at + 2) << 16);
}

// A picture of an odd width (so rows need padding) using exactly `colours` distinct colours.
Image Stripes(int colours) {
    Image image(7, 5);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // x + 3 * y runs from 0 to 18, so a count above 19 gives 19 colours.
            const int k = (x + 3 * y) % colours;
            image.at(x, y) = Rgba{static_cast<uint8_t>(k * 37), static_cast<uint8_t>(255 - k * 11),
                                  static_cast<uint8_t>(k * 5), 255};
        }
    return image;
}

} // namespace

TEST(BmpWriter, EveryDepthAndRowOrderRoundTripsThroughTheStrictReader) {
    // Each count fits its depth's colour table or needs none, so the pixels must come back
    // exactly, not just nearly.
    const struct {
        int bits;
        int colours;
    } cases[] = {{1, 2}, {4, 16}, {8, 200}, {24, 1000}, {32, 1000}};
    for (const auto& c : cases)
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << topDown);
            const Image picture = Stripes(c.colours);
            BmpFormat format;
            format.bitsPerPixel = c.bits;
            format.topDown = topDown;
            BmpInfo info;
            ASSERT_EQ(ReadBmpStrict(EncodeBmp(picture, format), info), "");
            EXPECT_EQ(info.bitsPerPixel, c.bits);
            EXPECT_EQ(info.height, topDown ? -5 : 5);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    // Alpha isn't compared, as the reader sets it to 255 below 32 bits.
                    const Rgba want = picture.at(x, y);
                    const Rgba got = info.image.at(x, y);
                    ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b) << x << "," << y;
                }
        }
}

TEST(BmpWriter, ColourTableLengthDecidesTheColoursUsedField) {
    const Image picture = Stripes(3);
    BmpFormat short4;
    short4.bitsPerPixel = 4;
    // Five entries where 4 bits allow 16: the header must say 5, and the pixels start at 14 + 40 +
    // 20 = 74.
    short4.palette = {{0, 0, 0}, {1, 2, 3}, {10, 20, 30}, {200, 100, 50}, {255, 255, 255}};
    BmpInfo info;
    ASSERT_EQ(ReadBmpStrict(EncodeBmp(picture, short4), info), "");
    EXPECT_EQ(info.colorsUsed, 5u);
    EXPECT_EQ(info.pixelOffset, 14u + 40u + 5 * 4u);

    BmpFormat full8;
    full8.bitsPerPixel = 8;
    // A full table is written as 0 in the header, and the reader turns that back into 256 entries.
    full8.palette.assign(256, Rgba{9, 9, 9});
    ASSERT_EQ(ReadBmpStrict(EncodeBmp(picture, full8), info), "");
    EXPECT_EQ(info.colorsUsed, 0u);
    EXPECT_EQ(info.palette.size(), 256u);
}

TEST(BmpWriter, IndexedPicturesWithTooManyColoursAreReducedToNearbyColours) {
    // 256 x 4 pixels, no two alike: far more than the 16 colours that 4 bits can index.
    Image gradient(256, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x)
            gradient.at(x, y) =
                Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), static_cast<uint8_t>(y * 60)};
    BmpFormat format;
    format.bitsPerPixel = 4;
    BmpInfo info;
    ASSERT_EQ(ReadBmpStrict(EncodeBmp(gradient, format), info), "");
    EXPECT_LE(info.palette.size(), 16u);
    // One row is sampled. At x = 100 red should be 100 and green 155, and the two errors together
    // may reach 64; blue isn't held to a limit.
    for (int x = 0; x < 256; ++x) {
        const Rgba got = info.image.at(x, 1);
        EXPECT_LE(std::abs(got.r - x) + std::abs(got.g - (255 - x)), 64) << x;
    }
}

// Long runs (past the 255 a command holds), literal stretches of odd and even lengths, pairs and
// single pixels, shifted from row to row.
Image RunsAndLiterals() {
    const Rgba colours[] = {{10, 20, 30}, {200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {250, 250, 0}};
    Image image(301, 6);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Each row starts 7 further into the pattern. In the first, 260 equal pixels need more
            // than one command, as one holds 255; then come five single pixels, a run of four, a
            // pair, and from 271 on single pixels to the end.
            const int u = x + 7 * y;
            const int k = u < 260 ? 0 : u < 265 ? 1 + u % 4 : u < 269 ? 2 : u < 271 ? 3 : (u + y) % 5;
            image.at(x, y) = colours[k];
        }
    return image;
}

// The rows of a picture as ImageMagick decodes them: top row first, three bytes per pixel.
std::vector<uint8_t> DecodedByImageMagick(const std::vector<uint8_t>& bmp) {
    const std::string folder = testing::TempDir();
    const std::string in = folder + "runs.bmp", out = folder + "runs.rgb";
    // EXPECT rather than ASSERT, as a fatal ASSERT can only be used in a function that returns
    // void.
    EXPECT_TRUE(WriteBinaryFile(in, bmp));
    // Without this, output left by the earlier depth could pass for this one's if the command
    // fails.
    std::remove(out.c_str());
    const std::string command = std::string(IMAGEMAGICK_CONVERT) + " " + in + " -depth 8 rgb:" + out;
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    return ReadWholeFile(out);
}

TEST(BmpWriter, RunLengthPicturesDecodeInImageMagickToTheirPixels) {
    const Image picture = RunsAndLiterals();
    for (int bits : {4, 8}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        BmpFormat format;
        format.bitsPerPixel = bits;
        format.runLength = true;
        const std::vector<uint8_t> file = EncodeBmp(picture, format);
        EXPECT_EQ(bits == 8 ? 1u : 2u, U32(file, 30)) << "compression";
        // Offset 34 has the image size and offset 10 the start of the pixels, so the stream must
        // reach exactly to the end of the file.
        EXPECT_EQ(file.size() - U32(file, 10), U32(file, 34)) << "image size is the stream's length";
        format.runLength = false;
        // Most of each row is one long run, so packing must save more than half.
        EXPECT_LT(file.size(), EncodeBmp(picture, format).size() / 2);
        const std::vector<uint8_t> rgb = DecodedByImageMagick(file);
        // 301 * 6 * 3 = 5418 bytes; asserted first, since the loop indexes rgb without a check.
        ASSERT_EQ(size_t{301} * 6 * 3, rgb.size());
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Rgba want = picture.at(x, y);
                const uint8_t* got = &rgb[(size_t{301} * y + x) * 3];
                ASSERT_TRUE(want.r == got[0] && want.g == got[1] && want.b == got[2]) << x << "," << y;
            }
    }
}

TEST(BmpWriter, RefusesWhatItCannotWrite) {
    BmpFormat format;
    format.bitsPerPixel = 16;
    EXPECT_THROW(EncodeBmp(Stripes(2), format), std::invalid_argument);
    EXPECT_THROW(EncodeBmp(Image(), BmpFormat{}), std::invalid_argument);
    format.bitsPerPixel = 1;
    format.palette.assign(3, Rgba{});
    EXPECT_THROW(EncodeBmp(Stripes(2), format), std::invalid_argument);
    BmpFormat runs;
    // Run-length coding needs 4 or 8 bits and bottom-up rows; each of the two cases breaks one of
    // these rules.
    runs.runLength = true;
    EXPECT_THROW(EncodeBmp(Stripes(2), runs), std::invalid_argument) << "24 bits";
    runs.bitsPerPixel = 8;
    runs.topDown = true;
    EXPECT_THROW(EncodeBmp(Stripes(2), runs), std::invalid_argument) << "top-down";
}

TEST(StrictBmpReader, RefusesDamagedFiles) {
    // Each case damages a new copy, so it has one fault alone: a byte too many, a wrong type, an
    // offset moved by 4, a file cut inside the headers.
    const std::vector<uint8_t> good = EncodeBmp(Stripes(4), BmpFormat{});
    BmpInfo info;
    std::vector<uint8_t> appended = good;
    appended.push_back(0);
    EXPECT_NE(ReadBmpStrict(appended, info), "");
    std::vector<uint8_t> renamed = good;
    renamed[0] = 'X';
    EXPECT_NE(ReadBmpStrict(renamed, info), "");
    std::vector<uint8_t> shifted = good;
    shifted[10] += 4;
    EXPECT_NE(ReadBmpStrict(shifted, info), "");
    EXPECT_NE(ReadBmpStrict(std::vector<uint8_t>(good.begin(), good.begin() + 40), info), "");
}

TEST(IconWriter, IconAndCursorDirectoriesPointAtTheirImages) {
    Image small(16, 16, Rgba{10, 20, 30, 255});
    small.at(0, 0).a = 0; // top-left clear: its AND-mask bit is the first bit of the last mask row
    const Image large(32, 32, Rgba{1, 2, 3, 255});
    const std::vector<uint8_t> ico = EncodeIcon({small, large});
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u);
    ASSERT_EQ(U16(ico, 4), 2u);
    size_t expectedOffset = 6 + 2 * 16;
    for (int i = 0; i < 2; ++i) {
        const size_t entry = 6 + 16 * i;
        const int size = i == 0 ? 16 : 32;
        EXPECT_EQ(ico[entry], size);
        EXPECT_EQ(U16(ico, entry + 6), 32u); // bit count
        const uint32_t bytes = U32(ico, entry + 8), offset = U32(ico, entry + 12);
        EXPECT_EQ(offset, expectedOffset);
        EXPECT_EQ(U32(ico, offset + 8), uint32_t(2 * size)); // info header of double height
        // Header, four bytes per pixel, and mask rows of 4 bytes for both widths: 1128 bytes for
        // 16 pixels, 4264 for 32.
        EXPECT_EQ(bytes, 40u + 4 * size * size + 4 * size);
        expectedOffset += bytes;
    }
    EXPECT_EQ(expectedOffset, ico.size());
    const size_t firstImage = U32(ico, 6 + 12);
    // The mask follows the header and 16 colour rows; 15 mask rows of 4 bytes are skipped because
    // the top of the picture is stored last.
    const size_t lastMaskRow = firstImage + 40 + 4 * 16 * 16 + 15 * 4;
    EXPECT_EQ(ico[lastMaskRow], 0x80);

    const std::vector<uint8_t> cur = EncodeCursor(large, 5, 2);
    EXPECT_EQ(U16(cur, 2), 2u);
    EXPECT_EQ(U16(cur, 6 + 4), 5u);
    EXPECT_EQ(U16(cur, 6 + 6), 2u);
    // Columns run from 0 to 31, so 32 is the first one outside.
    EXPECT_THROW(EncodeCursor(large, 32, 0), std::invalid_argument);
    EXPECT_THROW(EncodeIcon({Image(300, 300)}), std::invalid_argument);
}

TEST(WavWriter, WritesAConsistentPcmHeader) {
    const std::vector<uint8_t> wav = EncodeWav({0, 1000, -1000}, 22050);
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U16(wav, 20), 1u);
    EXPECT_EQ(U32(wav, 24), 22050u);
    EXPECT_EQ(U32(wav, 28), 44100u);
    EXPECT_EQ(U16(wav, 34), 16u);
    EXPECT_EQ(U32(wav, 40), 6u);
    EXPECT_EQ(U16(wav, 46), 1000u);
    // Negative samples are stored in two's complement: -1000 reads back as 64536.
    EXPECT_EQ(U16(wav, 48), static_cast<uint16_t>(-1000));
}
