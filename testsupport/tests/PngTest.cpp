#include "testsupport/Png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace testsupport;

namespace {

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b.at(at)) << 24 | std::uint32_t(b.at(at + 1)) << 16 |
           std::uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG into chunks, checking each chunk's CRC on the way.
std::vector<Chunk> readChunks(const std::vector<std::uint8_t>& png) {
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = signature.size();
    while (at < png.size()) {
        const std::uint32_t length = bigEndian32(png, at);
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        EXPECT_EQ(bigEndian32(png, at + 8 + length), crc32(&png[at + 4], length + 4)) << chunk.type;
        chunks.push_back(chunk);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Inflates a zlib stream made of stored blocks only, checking lengths and the Adler-32 trailer.
std::vector<std::uint8_t> inflateStored(const std::vector<std::uint8_t>& z) {
    EXPECT_EQ((z.at(0) << 8 | z.at(1)) % 31, 0) << "zlib header check bits";
    EXPECT_EQ(z.at(0) & 0x0F, 8) << "deflate";
    std::vector<std::uint8_t> out;
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        last = z.at(at) & 1;
        EXPECT_EQ((z.at(at) >> 1) & 3, 0) << "stored block";
        const unsigned len = z.at(at + 1) | z.at(at + 2) << 8;
        const unsigned nlen = z.at(at + 3) | z.at(at + 4) << 8;
        EXPECT_EQ(len ^ 0xFFFF, nlen);
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
    }
    EXPECT_EQ(bigEndian32(z, at), adler32(out.data(), out.size()));
    EXPECT_EQ(at + 4, z.size());
    return out;
}

RgbImage gradient(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.set(x, y, {std::uint8_t(x * 7), std::uint8_t(y * 13), std::uint8_t(x ^ y)});
    return image;
}

} // namespace

TEST(Checksums, KnownValues) {
    const std::string digits = "123456789", word = "Wikipedia";
    EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
    EXPECT_EQ(adler32(reinterpret_cast<const std::uint8_t*>(word.data()), word.size()), 0x11E60398u);
    EXPECT_EQ(crc32(nullptr, 0), 0u);
    EXPECT_EQ(adler32(nullptr, 0), 1u);
}

TEST(Checksums, AdlerSumsStayBelowModulusOnLongInput) {
    // Long runs of 0xFF overflow an implementation that reduces too late.
    const std::vector<std::uint8_t> ones(100000, 0xFF);
    std::uint32_t expectedA = 1, expectedB = 0;
    for (std::uint8_t byte : ones) {
        expectedA = (expectedA + byte) % 65521;
        expectedB = (expectedB + expectedA) % 65521;
    }
    EXPECT_EQ(adler32(ones.data(), ones.size()), expectedB << 16 | expectedA);
}

TEST(PngEncoding, DecodesBackToTheSamePixels) {
    // 200 x 150 gives more raw bytes than one stored block holds, so several blocks are needed.
    for (const auto& size : {std::pair<int, int>{1, 1}, {3, 2}, {200, 150}}) {
        const RgbImage image = gradient(size.first, size.second);
        const std::vector<Chunk> chunks = readChunks(encodePng(image));
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(bigEndian32(chunks[0].data, 0), std::uint32_t(size.first));
        EXPECT_EQ(bigEndian32(chunks[0].data, 4), std::uint32_t(size.second));
        EXPECT_EQ(std::vector<std::uint8_t>(chunks[0].data.begin() + 8, chunks[0].data.end()),
                  (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");

        const std::vector<std::uint8_t> raw = inflateStored(chunks[1].data);
        const std::size_t rowBytes = std::size_t(size.first) * 3;
        ASSERT_EQ(raw.size(), (rowBytes + 1) * size.second);
        for (int y = 0; y < size.second; ++y) {
            EXPECT_EQ(raw[y * (rowBytes + 1)], 0) << "filter type of row " << y;
            EXPECT_TRUE(std::equal(raw.begin() + y * (rowBytes + 1) + 1,
                                   raw.begin() + (y + 1) * (rowBytes + 1),
                                   image.pixels.begin() + y * rowBytes))
                << "row " << y;
        }
    }
}

TEST(PngEncoding, RejectsEmptyOrInconsistentImages) {
    EXPECT_TRUE(encodePng(RgbImage()).empty());
    RgbImage broken(4, 4);
    broken.pixels.pop_back();
    EXPECT_TRUE(encodePng(broken).empty());
    EXPECT_FALSE(writePng(RgbImage(), "/nonexistent/never.png"));
    EXPECT_FALSE(writePng(gradient(2, 2), "/nonexistent/folder/x.png"));
}

TEST(PngEncoding, ImageMagickReadsTheFile) {
    if (access("/usr/bin/convert", X_OK) != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    char folder[] = "/tmp/png-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string png = std::string(folder) + "/image.png", rgb = std::string(folder) + "/image.rgb";
    const RgbImage image = gradient(300, 257);
    ASSERT_TRUE(writePng(image, png));
    const std::string command = "/usr/bin/convert " + png + " -depth 8 rgb:" + rgb + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(rgb, std::ios::binary);
    const std::vector<std::uint8_t> decoded{std::istreambuf_iterator<char>(file), {}};
    EXPECT_TRUE(decoded == image.pixels);
    std::remove(png.c_str());
    std::remove(rgb.c_str());
    rmdir(folder);
}
