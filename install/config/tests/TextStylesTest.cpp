/*
 * Checks how the [COLOR] entries of the model store are combined with the dialog font into the
 * TextStyles table, and how a style from that table reaches a control. DialogFont, ModelStore and
 * TextStyles are globals shared with the code under test. The fixture therefore sets the font and
 * loads the store before it builds the table, and empties store and table after each test.
 */
#include "install/config/TextStyles.h"

#include "install/config/Stores.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

using testsupport::TempFolder;

namespace {

// The two kinds of skinned control keep their styles in a member of this name.
struct ArrayControl {
    TextStyle m_styles[4];
};
struct BlockControl {
    StyleBlock m_styles;
};

// Compares raw bytes, including those behind the end of the face name, so equal styles must come
// from the same font contents.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class TextStylesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Zeroing the whole font first gives the bytes behind "Tahoma" a known value.
        DialogFont = {};
        DialogFont.lfHeight = -11;
        DialogFont.lfWeight = FW_NORMAL;
        std::strcpy(DialogFont.lfFaceName, "Tahoma");
        ModelStore.Clear();
        // Key 02 stands before 01 in the file, so numbering by file order would fail the tests.
        ASSERT_TRUE(
            ModelStore.Load(m_folder.Write("Model.ini", "[COLOR]\r\n"
                                                        "02=2,1,2,3\r\n"
                                                        "01=1,255,0,0,0,0,0,255,4,0,128,0,0,128,128,128\r\n"
                                                        "03=red,green\r\n")));
        BuildTextStyles();
    }
    void TearDown() override {
        ModelStore.Clear();
        TextStyles.clear();
    }
    TempFolder m_folder;
};

} // namespace

TEST_F(TextStylesTest, BuildsOneBlockPerColorEntryInKeyOrder) {
    // Three entries plus style 0, the plain dialog font in black.
    ASSERT_EQ(4u, TextStyles.size());
    for (const TextStyle& style : TextStyles.at(0)) {
        EXPECT_EQ(0u, style.colour);
        EXPECT_EQ(0, std::memcmp(&DialogFont, &style.font, sizeof DialogFont));
    }
    const StyleBlock& first = TextStyles.at(1); // key 01
    EXPECT_EQ(RGB(255, 0, 0), first[0].colour);
    // Flag 1 sets weight 900; below, flag 4 underlines and flag 2 makes italic.
    EXPECT_EQ(900, first[0].font.lfWeight);
    EXPECT_FALSE(first[0].font.lfUnderline);
    EXPECT_EQ(RGB(0, 0, 255), first[1].colour);
    EXPECT_EQ(FW_NORMAL, first[1].font.lfWeight);
    EXPECT_EQ(RGB(0, 128, 0), first[2].colour);
    EXPECT_TRUE(first[2].font.lfUnderline);
    EXPECT_EQ(RGB(128, 128, 128), first[3].colour);
    for (const TextStyle& style : first) {
        EXPECT_STREQ("Tahoma", style.font.lfFaceName);
        EXPECT_EQ(-11, style.font.lfHeight);
    }
    const StyleBlock& second = TextStyles.at(2); // key 02: a short value
    EXPECT_TRUE(second[0].font.lfItalic);
    EXPECT_EQ(RGB(1, 2, 3), second[0].colour);
    EXPECT_EQ(0u, second[1].colour);
    EXPECT_TRUE(SameStyle(TextStyles.at(0)[0], TextStyles.at(3)[0])); // key 03: text reads as 0

    // Building again replaces the table.
    ModelStore.Clear();
    // With an empty store only style 0 is left.
    BuildTextStyles();
    EXPECT_EQ(1u, TextStyles.size());
}

TEST_F(TextStylesTest, ApplyTextStyleToButtonsAndLabels) {
    ArrayControl button = {};
    // "$01," selects style 1 and is cut from the returned text.
    EXPECT_EQ("Install", ApplyTextStyle("$01,Install", button));
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(SameStyle(TextStyles.at(1)[s], button.m_styles[s])) << s;

    BlockControl label = {};
    EXPECT_EQ("Install", ApplyTextStyle("Install", label)); // no prefix: style 0
    EXPECT_TRUE(SameStyle(TextStyles.at(0)[1], label.m_styles[1]));

    ApplyTextStyle(2, label); // the direct style number
    EXPECT_TRUE(SameStyle(TextStyles.at(2)[0], label.m_styles[0]));

    // An empty text and an unknown style leave the styles alone.
    EXPECT_EQ("", ApplyTextStyle("", label));
    // The prefix is cut off even though style 9 does not exist; the label keeps style 2 from the
    // direct call above.
    EXPECT_EQ("Text", ApplyTextStyle("$09,Text", label));
    ApplyTextStyle(42, label);
    EXPECT_TRUE(SameStyle(TextStyles.at(2)[0], label.m_styles[0]));
}
