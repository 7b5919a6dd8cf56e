/*
 * Checks the painted pictures by measured properties, not by stored copies: states and marks must
 * differ by a mean distance, chosen pixels must be clear, grey or opaque, and sounds must keep
 * within a length and a peak. The last test feeds the description parser small texts.
 */
#include "tools/assetgen/Description.h"
#include "tools/assetgen/Skin.h"
#include "tools/assetgen/Sounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace assetgen;

namespace {

const Theme kTheme{{31, 111, 214, 255}, {10, 52, 112, 255}, {140, 200, 255, 255}, {255, 194, 61, 255}};

// Mean difference per colour channel between two pictures of the same size.
double MeanDifference(const Image& a, const Image& b) {
    // Alpha is left out, so pictures that differ only there count as equal. The result runs from 0
    // to 255.
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
               std::abs(a.pixels[i].b - b.pixels[i].b);
    return sum / (3.0 * a.pixels.size());
}

Image Under(int w, int h) {
    // A flat colour, so that differences between two pictures come from what is painted over it.
    return Image(w, h, Rgba{236, 244, 252, 255});
}

} // namespace

TEST(Skin, ButtonStatesAreClearlyDifferentAndBlendIntoTheBackground) {
    // The case without a glyph shows that the face alone tells the states apart.
    const struct {
        int w, h;
        Glyph glyph;
    } buttons[] = {{167, 24, Glyph::Disc}, {29, 23, Glyph::Cross}, {48, 24, Glyph::None}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(testing::Message() << b.w << "x" << b.h);
        const Image under = Under(b.w, b.h);
        const Image normal = PaintButton(under, ButtonState::Normal, b.glyph, kTheme);
        const Image pressed = PaintButton(under, ButtonState::Pressed, b.glyph, kTheme);
        const Image hover = PaintButton(under, ButtonState::Hover, b.glyph, kTheme);
        EXPECT_GT(MeanDifference(normal, pressed), 12);
        EXPECT_GT(MeanDifference(normal, hover), 12);
        EXPECT_GT(MeanDifference(pressed, hover), 12);
        for (const Image* state : {&normal, &pressed, &hover})
            EXPECT_EQ(state->at(0, 0), under.at(0, 0)); // the corner shows the background
    }
    const Image disabled = PaintButton(Under(167, 24), ButtonState::Disabled, Glyph::Document, kTheme);
    // The centre of 167 x 24. The bare background has red and blue 16 apart and the accent 183, so
    // neither would pass.
    const Rgba middle = disabled.at(83, 12);
    EXPECT_LE(std::abs(middle.r - middle.b), 8); // grey
}

TEST(Skin, EveryCheckMarkLooksDifferent) {
    const CheckMark marks[] = {CheckMark::Greyed, CheckMark::Unchecked, CheckMark::Checked,
                               CheckMark::Required, CheckMark::Installed};
    const Image under = Under(20, 20);
    // Each pair is compared once, a < b by order of declaration: 5 marks make 10 pairs.
    for (CheckMark a : marks)
        for (CheckMark b : marks)
            if (a < b)
                EXPECT_GT(MeanDifference(PaintCheck(under, a, kTheme), PaintCheck(under, b, kTheme)), 3)
                    << static_cast<int>(a) << " " << static_cast<int>(b);
}

TEST(Skin, HandCursorPointsWithItsHotSpot) {
    const Image hand = PaintHandCursor();
    ASSERT_EQ(hand.width, 32);
    // One row below the hot spot, well inside the finger: its capsule starts at y = 4 with radius
    // 2.2, so the hot spot's own row lies near the edge.
    EXPECT_GT(hand.at(HandHotSpotX, HandHotSpotY + 1).a, 128);
    EXPECT_EQ(hand.at(0, 0).a, 0);
    EXPECT_EQ(hand.at(31, 0).a, 0);
}

TEST(Skin, FlagsOfTheDiscLanguagesAndNoOthers) {
    const Image us = PaintFlag(32, 23, "us"), de = PaintFlag(32, 23, "de"), jp = PaintFlag(32, 23, "jp");
    EXPECT_GT(MeanDifference(us, de), 20);
    EXPECT_GT(MeanDifference(de, jp), 20);
    // Unknown names must throw; a default picture would hide a typing error in the description.
    EXPECT_THROW(PaintFlag(32, 23, "fr"), std::invalid_argument);
    EXPECT_THROW(GlyphNamed("star"), std::invalid_argument);
}

TEST(Skin, SoundsAreShortQuietAndDistinct) {
    const std::vector<int16_t> hover = HoverTick(), click = ClickSound();
    EXPECT_LT(hover.size(), click.size());
    // Less than a tenth of a second, 2205 samples; the click has 1543.
    EXPECT_LT(click.size(), SoundSampleRate / 10);
    for (const auto* sound : {&hover, &click}) {
        int peak = 0;
        for (int16_t s : *sound)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 2000);
        EXPECT_LT(peak, 24000);
        EXPECT_EQ(sound->front(), 0); // starts without a click
    }
}

TEST(SkinDescription, KeepsSectionsAndEntriesInOrderAndNamesABadLine) {
    // The text mixes a comment, a blank line, a Windows line end and equals signs with and without
    // blanks.
    const auto sections =
        ParseDescription("; comment\n[MODELS]\nSD3200 = azure\r\nDF60=graphite\n\n[PICTURES]\n"
                         "installSW = button, 167, 24, 24, 418, 133, disc\n");
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_EQ(sections[0].entries.size(), 2u);
    EXPECT_EQ(sections[0].entries[1], (std::pair<std::string, std::string>{"DF60", "graphite"}));
    EXPECT_EQ(SplitFields(sections[1].entries[0].second),
              (std::vector<std::string>{"button", "167", "24", "24", "418", "133", "disc"}));
    ASSERT_NE(FindSection(sections, "PICTURES"), nullptr);
    EXPECT_EQ(FindSection(sections, "THEME x"), nullptr);
    try {
        // The third line has no equals sign, and the message must point to it by number.
        ParseDescription("[A]\nok=1\nbroken line\n");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos);
    }
}
