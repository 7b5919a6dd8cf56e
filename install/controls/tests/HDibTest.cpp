#include "install/controls/HDib.h"
#include "install/controls/tests/DamagedBmps.h"
#include "testsupport/TempFolder.h"
#include "tools/assetgen/AssetWriters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using testsupport::TempFolder;

namespace {

using assetgen::Rgba;
using Bytes = std::vector<uint8_t>;

// A 32-bit top-down DIB section to draw into and read back.
class Canvas {
  public:
    Canvas(int width, int height) : m_width(width) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap =
            CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i)
            m_bits[i] = 0x00FFFFFF;
    }
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const {
        GdiFlush();
        const uint32_t p = m_bits[y * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

  private:
    int m_width;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
    uint32_t* m_bits = nullptr;
};

COLORREF Ref(Rgba c) {
    return RGB(c.r, c.g, c.b);
}

const Rgba kRed{220, 20, 20}, kGreen{20, 200, 40}, kBlue{30, 40, 210}, kYellow{240, 230, 10};

// Four quadrants: red top-left, green top-right, blue bottom-left, yellow bottom-right.
assetgen::Image Quadrants(int size) {
    assetgen::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.at(x, y) = y < size / 2 ? (x < size / 2 ? kRed : kGreen) : (x < size / 2 ? kBlue : kYellow);
    return image;
}

Bytes Encode(const assetgen::Image& image, int bits, bool topDown = false, std::vector<Rgba> palette = {}) {
    assetgen::BmpFormat format;
    format.bitsPerPixel = bits;
    format.topDown = topDown;
    format.palette = std::move(palette);
    return assetgen::EncodeBmp(image, format);
}

int PaletteEntries(HPALETTE palette) {
    WORD count = 0;
    GetObjectA(palette, sizeof count, &count);
    return count;
}

// Every damaged file of the check's table: LoadFile refuses what the check refuses and then holds
// nothing (even after an intact picture), and draws what it accepts.
TEST(HDib, LoadsExactlyWhatTheCheckAcceptsAndStaysEmptyOtherwise) {
    TempFolder folder;
    const std::string intact = folder.Write("intact.bmp", damaged::Picture(24));
    for (const damaged::Case& c : damaged::Cases()) {
        SCOPED_TRACE(c.name);
        const bool accepted = c.expected == BmpVerdict::Accepted;
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(intact));
        EXPECT_EQ(accepted, dib.LoadFile(folder.Write("damaged.bmp", damaged::File(c))) != FALSE);
        EXPECT_EQ(accepted, dib.m_valid != FALSE);
        Canvas canvas(8, 8);
        dib.Draw(canvas.Dc(), 0, 0, 8, 8);
        if (accepted) {
            EXPECT_NE(RGB(255, 255, 255), canvas.At(4, 4));
        } else {
            EXPECT_EQ(0, dib.m_width);
            EXPECT_EQ(0, dib.m_height);
            EXPECT_EQ(nullptr, dib.m_palette);
            EXPECT_EQ(RGB(255, 255, 255), canvas.At(4, 4)) << "draws nothing";
        }
    }
    HDib dib;
    EXPECT_FALSE(dib.LoadFile(folder.Path() + "missing.bmp"));
    EXPECT_FALSE(dib.LoadFile(folder.Path())) << "a folder";
    CreateDirectoryA((folder.Path() + "named.bmp").c_str(), nullptr);
    EXPECT_FALSE(dib.LoadFile(folder.Path() + "named.bmp")) << "a folder with a picture's name";
}

TEST(HDib, GetsAPaletteOnlyUpToEightBits) {
    TempFolder folder;
    struct Case {
        int bits;
        std::vector<Rgba> table;
        int entries;
    } cases[] = {
        {24, {}, 0},
        {32, {}, 0},
        {8, std::vector<Rgba>(256, kGreen), 256},
        {4, {kRed, kGreen, kBlue, kYellow, kRed}, 5},
        {1, {kRed, kBlue}, 2},
    };
    for (const Case& c : cases) {
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(folder.Write("p.bmp", Encode(Quadrants(4), c.bits, false, c.table))))
            << c.bits;
        if (c.entries == 0)
            EXPECT_EQ(nullptr, dib.m_palette) << c.bits;
        else
            EXPECT_EQ(c.entries, PaletteEntries(dib.m_palette)) << c.bits;
    }
}

TEST(HDib, DrawOnEmptyObjectLeavesTheDcUntouched) {
    Canvas canvas(4, 4);
    SetStretchBltMode(canvas.Dc(), COLORONCOLOR);
    HGDIOBJ palette = GetCurrentObject(canvas.Dc(), OBJ_PAL);
    HDib dib;
    dib.Draw(canvas.Dc(), 0, 0, 4, 4);
    EXPECT_EQ(COLORONCOLOR, GetStretchBltMode(canvas.Dc()));
    EXPECT_EQ(palette, GetCurrentObject(canvas.Dc(), OBJ_PAL));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(1, 1));
}

TEST(HDib, DrawRestoresStretchModeAndPalette) {
    TempFolder folder;
    HDib dib;
    ASSERT_TRUE(
        dib.LoadFile(folder.Write("p.bmp", Encode(Quadrants(4), 8, false, {kRed, kGreen, kBlue, kYellow}))));
    ASSERT_NE(nullptr, dib.m_palette);
    Canvas canvas(8, 8);
    SetStretchBltMode(canvas.Dc(), COLORONCOLOR);
    HGDIOBJ palette = GetCurrentObject(canvas.Dc(), OBJ_PAL);
    dib.Draw(canvas.Dc(), 0, 0, 8, 8);
    EXPECT_EQ(COLORONCOLOR, GetStretchBltMode(canvas.Dc()));
    EXPECT_EQ(palette, GetCurrentObject(canvas.Dc(), OBJ_PAL));
    EXPECT_EQ(Ref(kRed), canvas.At(1, 1));
}

// Every depth and both row orders land the same way: each quadrant where it belongs, at natural
// size from (x, y), stretched and shrunk over a rectangle.
TEST(HDib, DrawsEveryDepthUprightAtNaturalAndStretchedSizes) {
    TempFolder folder;
    const std::vector<Rgba> four = {kRed, kGreen, kBlue, kYellow};
    struct Case {
        int bits;
        bool topDown;
        std::vector<Rgba> table;
    } cases[] = {
        {24, false, {}},  {24, true, {}},  {32, false, {}},  {32, true, {}},
        {8, false, four}, {8, true, four}, {4, false, four}, {1, false, {kRed, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits" << (c.topDown ? ", top-down" : ""));
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(folder.Write("q.bmp", Encode(Quadrants(8), c.bits, c.topDown, c.table))));
        EXPECT_EQ(8, dib.m_width);
        EXPECT_EQ(c.topDown ? -8 : 8, dib.m_height);
        // Two colours: green is nearest to blue and yellow to red.
        const bool twoColours = c.table.size() == 2;
        const COLORREF topRight = Ref(twoColours ? kBlue : kGreen);
        const COLORREF bottomRight = Ref(twoColours ? kRed : kYellow);

        Canvas natural(20, 20);
        dib.Draw(natural.Dc(), 5, 6);
        EXPECT_EQ(Ref(kRed), natural.At(5, 6));
        EXPECT_EQ(topRight, natural.At(12, 6));
        EXPECT_EQ(Ref(kBlue), natural.At(5, 13));
        EXPECT_EQ(bottomRight, natural.At(12, 13));
        EXPECT_EQ(RGB(255, 255, 255), natural.At(5, 14)) << "nothing below the picture";
        EXPECT_EQ(RGB(255, 255, 255), natural.At(4, 6)) << "nothing left of the picture";

        Canvas stretched(64, 40);
        dib.Draw(stretched.Dc(), 0, 0, 64, 40);
        EXPECT_EQ(Ref(kRed), stretched.At(10, 8));
        EXPECT_EQ(topRight, stretched.At(54, 8));
        EXPECT_EQ(Ref(kBlue), stretched.At(10, 32));
        EXPECT_EQ(bottomRight, stretched.At(54, 32));

        Canvas shrunk(4, 4);
        dib.Draw(shrunk.Dc(), 0, 0, 4, 4);
        EXPECT_EQ(Ref(kRed), shrunk.At(0, 0));
        EXPECT_EQ(bottomRight, shrunk.At(3, 3));
    }
}

// A colour of its own for every pixel, so that any blending of neighbours shows.
assetgen::Image Distinct(int width, int height) {
    assetgen::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.at(x, y) = Rgba{static_cast<uint8_t>(20 + 25 * x), static_cast<uint8_t>(20 + 25 * y), 90};
    return image;
}

// Which picture column (or row) lands at place column x: the left half of the place shows the
// picture's left part, the right half its right part.
int SourceOf(int x, int place, int picture) {
    return x < place / 2 ? x : x - (place - picture);
}

// A place a pixel or two off the picture's size (a dialog's client area against its background)
// gets the picture pixel for pixel, each half anchored at its own edge. Both row orders, shrunk and
// grown, one axis or both.
TEST(HDib, DrawsAPlaceNearThePictureSizePixelForPixel) {
    TempFolder folder;
    const int size = 8;
    const assetgen::Image picture = Distinct(size, size);
    const struct { int width, height; } places[] = {{7, 8}, {6, 8}, {8, 7}, {7, 7}, {9, 8}, {10, 10}, {6, 9}};
    for (bool topDown : {false, true}) {
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(folder.Write("d.bmp", Encode(picture, 24, topDown))));
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message()
                         << place.width << "x" << place.height << (topDown ? " top-down" : ""));
            Canvas canvas(place.width + 4, place.height + 4);
            dib.Draw(canvas.Dc(), 2, 2, place.width, place.height);
            int wrong = 0;
            for (int y = 0; y < place.height; ++y)
                for (int x = 0; x < place.width; ++x) {
                    const Rgba expected =
                        picture.at(SourceOf(x, place.width, size), SourceOf(y, place.height, size));
                    if (canvas.At(2 + x, 2 + y) != Ref(expected) && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y;
                }
            EXPECT_EQ(0, wrong);
            EXPECT_EQ(RGB(255, 255, 255), canvas.At(1, 1)) << "nothing outside the place";
            EXPECT_EQ(RGB(255, 255, 255), canvas.At(2 + place.width, 2 + place.height)) << "nothing outside";
        }
    }
}

Bytes ReadFileBytes(const std::string& path) {
    Bytes bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(file)) != EOF;)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    return bytes;
}

// Draws the picture at natural size and compares every pixel with the expected rows, top row first,
// three bytes (red, green, blue) per pixel.
void ExpectDrawnPixels(HDib& dib, const Bytes& rgb) {
    const int width = dib.m_width, height = std::abs(dib.m_height);
    ASSERT_EQ(size_t{3} * width * height, rgb.size());
    Canvas canvas(width, height);
    dib.Draw(canvas.Dc());
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[3 * (size_t{1} * y * width + x)];
            if (canvas.At(x, y) != RGB(p[0], p[1], p[2]) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(0, wrong) << "pixels drawn wrong";
}

// Runs, literal stretches of odd and even lengths and single pixels in sixteen colours.
assetgen::Image RunsAndLiterals(const std::vector<Rgba>& colours) {
    assetgen::Image image(37, 9);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int u = x + 3 * y;
            image.at(x, y) = colours[u < 12 ? 0 : u < 17 ? u % 16 : u < 21 ? 5 : (u * 7 + y) % 16];
        }
    return image;
}

Bytes RgbRows(const assetgen::Image& image) {
    Bytes rgb;
    for (const Rgba& p : image.pixels)
        rgb.insert(rgb.end(), {p.r, p.g, p.b});
    return rgb;
}

// Run-length pictures as a disc author's tools write them: ImageMagick's RLE8 file drawn as
// ImageMagick decodes it, and an RLE4 file of our writer (which ImageMagick decodes to its source)
// drawn as its source.
TEST(HDib, DrawsRunLengthPicturesPixelForPixel) {
    {
        SCOPED_TRACE("ImageMagick's RLE8");
        const Bytes file = ReadFileBytes(MAGICK_PICTURES "magick_rle8.bmp");
        ASSERT_GT(file.size(), 54u);
        ASSERT_EQ(1, file[30]) << "the file is run-length encoded";
        ASSERT_EQ(8, file[28]);
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(MAGICK_PICTURES "magick_rle8.bmp"));
        ExpectDrawnPixels(dib, ReadFileBytes(MAGICK_PICTURES "magick_rle8.rgb"));
    }
    {
        SCOPED_TRACE("our RLE4");
        std::vector<Rgba> colours;
        for (int i = 0; i < 16; ++i)
            colours.push_back(Rgba{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 9),
                                   static_cast<uint8_t>(i % 3 * 100)});
        const assetgen::Image image = RunsAndLiterals(colours);
        assetgen::BmpFormat format;
        format.bitsPerPixel = 4;
        format.palette = colours;
        format.runLength = true;
        TempFolder folder;
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(folder.Write("rle4.bmp", assetgen::EncodeBmp(image, format))));
        ExpectDrawnPixels(dib, RgbRows(image));
    }
}

// A BI_BITFIELDS picture whose header declares 44 bytes, with the masks at bytes 40 to 52 where the
// drawing call takes them, is drawn in its colours.
TEST(HDib, DrawsBitfieldsPicturesWithAShortHeader) {
    TempFolder folder;
    HDib dib;
    ASSERT_TRUE(dib.LoadFile(folder.Write("bitfields.bmp", damaged::Bitfields32(44, true))));
    const Rgba pixel = damaged::Stripes(1, 1).at(0, 0);
    ExpectDrawnPixels(dib, {pixel.r, pixel.g, pixel.b});
}

// A screen's background is resampled in bands on the system's thread pool: the bands meet
// without a seam, every pixel what the one-piece resampling gives.
TEST(HDib, ALargePictureResampledInBandsIsTheOnePieceResampling) {
    TempFolder folder;
    assetgen::Image image(400, 336);
    PixelPicture source{400, 336, {}};
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 400; ++x) {
            const uint32_t noise = static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u;
            image.at(x, y) = Rgba{static_cast<uint8_t>(noise >> 16), static_cast<uint8_t>(noise >> 8),
                                  static_cast<uint8_t>(noise), 255};
            source.pixels.push_back(noise & 0xFFFFFFu);
        }
    HDib dib;
    ASSERT_TRUE(dib.LoadFile(folder.Write("background.bmp", Encode(image, 24))));
    const PixelPicture expected = ResamplePicture(source, 600, 504); // 150 %, in four bands
    Canvas scaled(600, 504);
    dib.Draw(scaled.Dc(), 0, 0, 600, 504);
    int wrong = 0;
    for (int y = 0; y < 504; ++y)
        for (int x = 0; x < 600; ++x) {
            const uint32_t p = expected.pixels[static_cast<size_t>(y * 600 + x)];
            wrong += scaled.At(x, y) != RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace

// A picture drawn at another size is resampled once and shared with the other pictures of the same
// file; a different picture written under the same name is another picture, and both orientations
// of one image land upright.
TEST(HDib, AResampledPictureIsSharedOnlyByTheSameFile) {
    TempFolder folder;
    const struct {
        std::vector<Rgba> colours;
        bool topDown;
    } files[] = {{{kRed, kGreen, kBlue, kYellow}, false},
                 {{kYellow, kBlue, kGreen, kRed}, false},
                 {{kYellow, kBlue, kGreen, kRed}, true}};
    for (const auto& file : files) {
        assetgen::Image image(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.at(x, y) = file.colours[(y / 4) * 2 + x / 4];
        HDib dib;
        ASSERT_TRUE(dib.LoadFile(folder.Write("same-name.bmp", Encode(image, 24, file.topDown))));
        for (int pass = 0; pass < 2; ++pass) {
            Canvas scaled(12, 12); // 150 %
            dib.Draw(scaled.Dc(), 0, 0, 12, 12);
            EXPECT_EQ(Ref(file.colours[0]), scaled.At(1, 1));
            EXPECT_EQ(Ref(file.colours[3]), scaled.At(10, 10));
        }
    }
}
