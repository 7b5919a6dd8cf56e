#include "install/controls/DialogLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A template written field by field, as the resource compiler lays it out.
class TemplateBytes {
  public:
    TemplateBytes& U16(uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        return *this;
    }
    TemplateBytes& U32(uint32_t value) {
        return U16(static_cast<uint16_t>(value)).U16(static_cast<uint16_t>(value >> 16));
    }
    TemplateBytes& Text(const std::u16string& text) {
        for (char16_t unit : text)
            U16(unit);
        return U16(0);
    }
    TemplateBytes& Place(int x, int y, int cx, int cy) {
        return U16(static_cast<uint16_t>(x))
            .U16(static_cast<uint16_t>(y))
            .U16(static_cast<uint16_t>(cx))
            .U16(static_cast<uint16_t>(cy));
    }
    TemplateBytes& Align() {
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// DIALOGEX with a font and three items: a button with a class ordinal, an edit with a class name
// and creation data, and a static whose id is -1.
std::vector<uint8_t> ExtendedTemplate() {
    TemplateBytes t;
    t.U16(1).U16(0xFFFF).U32(0).U32(0x40000).U32(0x80C80040).U16(3).Place(0, 0, 400, 310);
    t.U16(0).U16(0).Text(u"Title");
    t.U16(8).U16(700).U16(0x8001).Text(u"Microsoft Sans Serif");
    t.Align()
        .U32(0)
        .U32(0)
        .U32(0x50010000)
        .Place(279, 82, 111, 15)
        .U32(1001)
        .U16(0xFFFF)
        .U16(0x80)
        .Text(u"Go")
        .U16(0);
    t.Align()
        .U32(0)
        .U32(0)
        .U32(0x50010000)
        .Place(-5, 7, 20, 9)
        .U32(1002)
        .Text(u"EDIT")
        .U16(0xFFFF)
        .U16(3)
        .U16(2)
        .U16(0xABCD);
    t.Align()
        .U32(0)
        .U32(0)
        .U32(0x50000000)
        .Place(1, 2, 3, 4)
        .U32(0xFFFFFFFF)
        .U16(0xFFFF)
        .U16(0x82)
        .U16(0)
        .U16(0);
    return t.bytes;
}

// The same in a classic DIALOG: no weight, italic or character set, 16-bit ids.
std::vector<uint8_t> ClassicTemplate() {
    TemplateBytes t;
    t.U32(0x80C80040).U32(0).U16(2).Place(10, 20, 200, 100);
    t.U16(0xFFFF).U16(7).U16(0).U16(0);
    t.U16(9).Text(u"MS Shell Dlg");
    t.Align().U32(0x50010000).U32(0).Place(7, 8, 50, 14).U16(1).U16(0xFFFF).U16(0x80).Text(u"OK").U16(0);
    t.Align().U32(0x50000000).U32(0).Place(1, 2, 3, 4).U16(0xFFFF).U16(0xFFFF).U16(0x82).U16(0).U16(0);
    return t.bytes;
}

TEST(DialogTemplate, BothFormsGiveTheirPlacesFontAndItemsInOrder) {
    const std::vector<uint8_t> extended = ExtendedTemplate();
    const DialogTemplateLayout ex = ReadDialogTemplate(extended.data(), extended.size());
    ASSERT_TRUE(ex.valid);
    EXPECT_EQ(0x80C80040u, ex.style);
    EXPECT_EQ(0x40000u, ex.exStyle);
    EXPECT_EQ(400, ex.place.cx);
    EXPECT_EQ(310, ex.place.cy);
    ASSERT_TRUE(ex.hasFont);
    EXPECT_EQ(8, ex.font.pointSize);
    EXPECT_EQ(700, ex.font.weight);
    EXPECT_TRUE(ex.font.italic);
    EXPECT_EQ(0x80, ex.font.charSet);
    EXPECT_EQ(u"Microsoft Sans Serif", ex.font.face);
    ASSERT_EQ(3u, ex.items.size());
    EXPECT_EQ(1001u, ex.items[0].id);
    EXPECT_EQ(279, ex.items[0].place.x);
    EXPECT_EQ(15, ex.items[0].place.cy);
    EXPECT_EQ(1002u, ex.items[1].id);
    EXPECT_EQ(-5, ex.items[1].place.x) << "places are signed";
    EXPECT_EQ(0xFFFFFFFFu, ex.items[2].id);
    EXPECT_EQ(4, ex.items[2].place.cy) << "the creation data before it is skipped";

    const std::vector<uint8_t> classic = ClassicTemplate();
    const DialogTemplateLayout old = ReadDialogTemplate(classic.data(), classic.size());
    ASSERT_TRUE(old.valid);
    EXPECT_EQ(200, old.place.cx);
    EXPECT_EQ(9, old.font.pointSize);
    EXPECT_EQ(1, old.font.charSet);
    EXPECT_EQ(u"MS Shell Dlg", old.font.face);
    ASSERT_EQ(2u, old.items.size());
    EXPECT_EQ(7, old.items[0].place.x);
    EXPECT_EQ(0xFFFFFFFFu, old.items[1].id) << "a 16-bit -1 is the -1 the dialog manager gives";
}

TEST(DialogTemplate, ATemplateCutAnywhereIsRefused) {
    for (const std::vector<uint8_t>& whole : {ExtendedTemplate(), ClassicTemplate()})
        for (size_t length = 0; length < whole.size(); ++length) {
            // A copy of exactly that length, so the sanitizer sees any read past it.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
            EXPECT_FALSE(ReadDialogTemplate(cut.data(), cut.size()).valid) << length;
        }
}

// The main menu's figures: its 400 x 310 units with the 8-point face's base units of 6 x 13 are
// the 600 x 504 of its picture; a control's origin and size are rounded each on its own.
TEST(DialogLayout, DialogUnitsBecomeThePixelsOfTheDialogManager) {
    EXPECT_EQ(6, BaseUnitsOfFont(295, 13).x); // 52 letters 295 pixels wide
    EXPECT_EQ(13, BaseUnitsOfFont(295, 13).y);
    EXPECT_EQ(7, BaseUnitsOfFont(338, 16).x);
    const PixelRect dialog = DialogUnitsToPixels({0, 0, 400, 310}, {6, 13});
    EXPECT_EQ(600, dialog.right);
    EXPECT_EQ(504, dialog.bottom);
    const PixelRect button = DialogUnitsToPixels({279, 82, 111, 15}, {6, 13});
    EXPECT_EQ(419, button.left);                                     // 418.5
    EXPECT_EQ(133, button.top);                                      // 133.25
    EXPECT_EQ(419 + 167, button.right);                              // 166.5
    EXPECT_EQ(133 + 24, button.bottom);                              // 24.375
    EXPECT_EQ(-8, DialogUnitsToPixels({-5, 0, 0, 0}, {6, 13}).left); // -7.5, away from zero
    EXPECT_EQ(-11, FontHeightAt96(8));
    EXPECT_EQ(-12, FontHeightAt96(9));
}

TEST(DialogLayout, ScalingKeepsEveryEdgeAndMeetingControlsMeet) {
    const struct {
        int dpi;
        PixelRect expected;
    } cases[] = {
        {96, {419, 133, 586, 157}},
        {120, {524, 166, 733, 196}},
        {144, {629, 200, 879, 236}},
        {192, {838, 266, 1172, 314}},
    };
    for (const auto& c : cases) {
        const PixelRect scaled = ScaleRect({419, 133, 586, 157}, c.dpi);
        EXPECT_EQ(c.expected.left, scaled.left) << c.dpi;
        EXPECT_EQ(c.expected.top, scaled.top) << c.dpi;
        EXPECT_EQ(c.expected.right, scaled.right) << c.dpi;
        EXPECT_EQ(c.expected.bottom, scaled.bottom) << c.dpi;
        // The control below, which begins where this one ends, still begins there.
        EXPECT_EQ(scaled.bottom, ScaleRect({419, 157, 586, 180}, c.dpi).top);
    }
    EXPECT_EQ(750, ScaleLength(600, 120));
    EXPECT_EQ(630, ScaleLength(504, 120));
}

TEST(DialogLayout, AScreenThatWouldNotFitTakesTheLargestScaleThatFits) {
    const struct {
        int monitorDpi, areaWidth, areaHeight, frame, expected;
    } cases[] = {
        {144, 1920, 1040, 0, 144},  // 900 x 756 fits
        {192, 1920, 1040, 0, 192},  // 1200 x 1008
        {192, 1920, 1000, 0, 190},  // 1008 high does not: 190 gives 1188 x 998
        {192, 1920, 1000, 30, 184}, // the frame counts too: 1150 x 966 + 30
        {144, 800, 600, 0, 114},    // 713 x 599
        {96, 640, 480, 0, 96},      // never below 100 %
        {72, 1920, 1040, 0, 96},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, FittingDpi(c.monitorDpi, 600, 504, 0, c.frame, c.areaWidth, c.areaHeight))
            << c.monitorDpi << " in " << c.areaWidth << "x" << c.areaHeight;
}

} // namespace
