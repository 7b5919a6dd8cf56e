// What a person looking at a screen of the preview would have to spot, found from what the screen's
// controls drew: a character the font has no glyph for, a text cut off by its control, a control
// lying over another, a control or window running off its screen.
#pragma once

#include <string>
#include <vector>

// A rectangle in screen pixels, right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

bool IsEmpty(const Box& b);
Box Intersection(const Box& a, const Box& b);

// One run of text as the control drew it (one line of a wrapped text).
struct DrawnText {
    std::string text;    // UTF-8
    std::string face;    // of the font it was drawn in
    std::string missing; // UTF-8: the characters that font has no glyph for
    Box box;             // where its characters lie
    Box visible;         // what of the screen the control let it reach (its client area and clipping)
};

struct ControlFacts {
    int id = 0;
    std::string kind;        // window class
    bool transparent = true; // paints no background of its own (a skinned control)
    Box place;               // the control's window
    std::vector<DrawnText> texts;
    std::string leftOut;       // UTF-8: the lines of its text it does not draw, for want of room
    std::vector<Box> pictures; // where it drew bitmaps
};

struct ScreenFacts {
    Box window;                         // the whole top-level window
    Box client;                         // its client area: where its controls must lie
    Box display;                        // the desktop
    std::vector<ControlFacts> controls; // the visible ones
};

// The probe's report, one fact a line, and back.
std::string ScreenFactsText(const ScreenFacts& facts);
ScreenFacts ReadScreenFacts(const std::string& text);

// Each finding in words, in control order; none for a screen where everything fits.
std::vector<std::string> FindScreenProblems(const ScreenFacts& facts);
