#include "tools/screentour/ScreenFindings.h"

#include <gtest/gtest.h>

namespace {

ControlFacts Control(int id, const char* kind, bool transparent, Box place) {
    ControlFacts c;
    c.id = id;
    c.kind = kind;
    c.transparent = transparent;
    c.place = place;
    return c;
}

// A text drawn at box, free to reach what its control shows (its place).
ControlFacts& Text(ControlFacts& c, const std::string& text, Box box, const std::string& missing = "") {
    c.texts.push_back({text, "MS Shell Dlg", missing, box, c.place});
    return c;
}

ScreenFacts Screen(std::vector<ControlFacts> controls) {
    ScreenFacts s;
    s.window = {100, 100, 500, 400};
    s.client = {103, 122, 497, 397};
    s.display = {0, 0, 1280, 1024};
    s.controls = std::move(controls);
    return s;
}

} // namespace

TEST(ScreenFindings, EachFaultIsSaidInWordsAndAFittingScreenHasNone) {
    ControlFacts label = Control(1060, "Static", false, {200, 130, 400, 170});
    Text(label, "Setup is complete.", {200, 130, 320, 146});
    ControlFacts picture = Control(1059, "Static", true, {110, 130, 190, 300});
    picture.pictures.push_back(picture.place);
    ControlFacts list = Control(1001, "ListBox", false, {200, 200, 300, 260});
    Text(list, "Veltra DocuFeed 60", {202, 202, 290, 215});

    struct Case {
        const char* fault;
        std::vector<ControlFacts> controls;
        Box window;
        std::vector<std::string> findings;
    };
    auto with = [](ControlFacts c, auto change) {
        change(c);
        return c;
    };
    const Box window = {100, 100, 500, 400};
    const std::vector<Case> cases = {
        {"none", {label, picture, list}, window, {}},
        {"a list item wider than its list",
         {with(list, [](ControlFacts& c) { c.texts[0].box.right = 337; })},
         window,
         {"control 1001 (ListBox) \"Veltra DocuFeed 60\": the text is cut off, 37 px past the right edge"}},
        {"a wrapped line below its label",
         {with(label,
               [](ControlFacts& c) {
                   Text(c, "Click OK.", {200, 162, 260, 178});
               })},
         window,
         {"control 1060 (Static) \"Click OK.\": the text is cut off, 8 px past the bottom edge"}},
        {"lines a label leaves out",
         {with(label, [](ControlFacts& c) { c.leftOut = "Remove the disc."; })},
         window,
         {"control 1060 (Static): the text is cut off, \"Remove the disc.\" does not fit"}},
        {"a character the font cannot draw",
         {with(label, [](ControlFacts& c) { c.texts[0].missing = "完了"; })},
         window,
         {"control 1060 (Static) \"Setup is complete.\": the font \"MS Shell Dlg\" has no glyph for "
          "\"完了\""}},
        {"a radio button over a picture",
         {Control(1056, "Button", false, {150, 180, 400, 200}), picture},
         window,
         {"control 1056 (Button) lies over control 1059 (Static)"}},
        {"a skinned label's text over a picture",
         {with(Control(1000, "Static", true, {150, 150, 300, 170}),
               [](ControlFacts& c) {
                   Text(c, "Hello", {150, 150, 190, 163});
               }),
          picture},
         window,
         {"control 1000 (Static) lies over control 1059 (Static)"}},
        {"a control off the screen's right edge",
         {with(list, [](ControlFacts& c) { c.place.right = 510; })},
         window,
         {"control 1001 (ListBox) runs off the screen, 13 px past the right edge"}},
        {"a window larger than the display",
         {label},
         {-20, 100, 500, 400},
         {"the window runs off the display, 20 px past the left edge"}},
    };
    for (const Case& c : cases) {
        ScreenFacts screen = Screen(c.controls);
        screen.window = c.window;
        EXPECT_EQ(FindScreenProblems(screen), c.findings) << c.fault;
    }
}

// Rectangles that meet where nothing is drawn are no fault: the two radio buttons of the model
// choice share a pixel row of their empty margins, and two skinned labels their empty corners.
TEST(ScreenFindings, ControlsThatMeetWhereNeitherDrawsAreNoFault) {
    ControlFacts first = Control(1056, "Button", false, {120, 150, 300, 180});
    Text(first, "DocuFeed 60", {140, 158, 220, 171});
    ControlFacts second = Control(1057, "Button", false, {120, 178, 300, 212});
    Text(second, "ScanDesk 3200", {140, 188, 230, 201});
    ControlFacts a = Control(1054, "Static", true, {120, 300, 400, 340});
    Text(a, "Setup language:", {120, 300, 210, 313});
    ControlFacts b = Control(1055, "Static", true, {300, 330, 480, 360});
    Text(b, "Welcome", {300, 345, 360, 358});
    EXPECT_EQ(FindScreenProblems(Screen({first, second, a, b})), std::vector<std::string>{});
}

TEST(ScreenFindings, TheProbesReportReadsBackAsItWasWritten) {
    ControlFacts c = Control(-1, "Button", false, {1, 2, 3, 4});
    c.texts.push_back({"Ja\tnein\nvielleicht", "System", "再起", {5, 6, 7, 8}, {9, 10, 11, 12}});
    c.pictures.push_back({13, 14, 15, 16});
    c.leftOut = "Klicken Sie auf OK.";
    const ScreenFacts read = ReadScreenFacts(ScreenFactsText(Screen({c, Control(7, "Static", true, {})})));
    EXPECT_EQ(read.client.left, 103);
    EXPECT_EQ(read.display.right, 1280);
    ASSERT_EQ(read.controls.size(), 2u);
    const ControlFacts& back = read.controls[0];
    EXPECT_EQ(back.id, -1);
    EXPECT_FALSE(back.transparent);
    EXPECT_EQ(back.place.bottom, 4);
    ASSERT_EQ(back.texts.size(), 1u);
    EXPECT_EQ(back.texts[0].text, "Ja nein vielleicht");
    EXPECT_EQ(back.texts[0].missing, "再起");
    EXPECT_EQ(back.texts[0].box.left, 5);
    EXPECT_EQ(back.texts[0].visible.bottom, 12);
    ASSERT_EQ(back.pictures.size(), 1u);
    EXPECT_EQ(back.pictures[0].top, 14);
    EXPECT_EQ(back.leftOut, "Klicken Sie auf OK.");
    EXPECT_TRUE(read.controls[1].transparent);
    EXPECT_TRUE(read.controls[1].leftOut.empty());
    EXPECT_TRUE(read.controls[1].texts.empty());
}
