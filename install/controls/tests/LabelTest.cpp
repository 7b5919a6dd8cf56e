#include "install/config/TextStyles.h"
#include "install/controls/IStatic.h"
#include "testsupport/TempFolder.h"
#include "tools/assetgen/AssetWriters.h"

#include <gtest/gtest.h>

#include <cstring>

using testsupport::TempFolder;

namespace {

// The label drawn by its DrawItem into a white 32-bit bitmap of the given size.
class Drawing {
  public:
    Drawing(IStatic& label, int width, int height) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DRAWITEMSTRUCT request{};
        request.CtlType = ODT_STATIC;
        request.hDC = m_dc;
        request.rcItem = all;
        label.DrawItem(&request);
    }
    ~Drawing() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The lowest row with anything but white on it, or -1.
    int LowestInk() const {
        for (int y = m_height - 1; y >= 0; --y)
            for (int x = 0; x < m_width; ++x)
                if (At(x, y) != RGB(255, 255, 255))
                    return y;
        return -1;
    }

  private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

class Label : public testing::Test {
  protected:
    void SetUp() override {
        DialogFont = LOGFONTA{};
        DialogFont.lfHeight = -12;
        std::strcpy(DialogFont.lfFaceName, "Tahoma");
    }
};

TEST_F(Label, StartsInTheDialogFontInBlack) {
    DialogFont.lfWeight = 700;
    IStatic label;
    for (const TextStyle& style : label.m_styles) {
        EXPECT_EQ(700, style.font.lfWeight);
        EXPECT_STREQ("Tahoma", style.font.lfFaceName);
        EXPECT_EQ(RGB(0, 0, 0), style.colour);
    }
}

// A long text breaks between words at the right edge; a text without spaces stays on one line.
TEST_F(Label, WrapsAtWordsInsideItsRectangle) {
    IStatic label;
    label.m_text = "one two three four five six seven eight nine ten";
    const int oneLine = 16;
    EXPECT_GT(Drawing(label, 80, 120).LowestInk(), 2 * oneLine);
    label.m_text = "onetwothreefourfivesixseveneightnineten";
    const int lowest = Drawing(label, 80, 120).LowestInk();
    EXPECT_GE(lowest, 0);
    EXPECT_LT(lowest, oneLine);
}

TEST_F(Label, PictureModeStretchesItsPictureAndDrawsNothingWithout) {
    TempFolder folder;
    IStatic label;
    label.m_mode = IStatic::kPicture;
    label.m_text = "not drawn";
    EXPECT_EQ(-1, Drawing(label, 40, 30).LowestInk());
    ASSERT_TRUE(label.m_picture.LoadFile(
        folder.Write("p.bmp", assetgen::EncodeBmp(assetgen::Image(4, 3, assetgen::Rgba{10, 120, 200})))));
    const Drawing drawn(label, 40, 30);
    EXPECT_EQ(RGB(10, 120, 200), drawn.At(0, 0));
    EXPECT_EQ(RGB(10, 120, 200), drawn.At(39, 29));
}

} // namespace
