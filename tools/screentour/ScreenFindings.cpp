#include "tools/screentour/ScreenFindings.h"

#include <algorithm>
#include <cstdlib>

bool IsEmpty(const Box& b) {
    return b.right <= b.left || b.bottom <= b.top;
}

Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

namespace {

// One line of text per field, so tabs and line breaks inside a text become blanks.
std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string BoxFields(const Box& b) {
    return std::to_string(b.left) + "\t" + std::to_string(b.top) + "\t" + std::to_string(b.right) + "\t" +
           std::to_string(b.bottom);
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t begin = 0;
    for (size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
        fields.push_back(line.substr(begin, tab - begin));
    fields.push_back(line.substr(begin));
    return fields;
}

Box BoxAt(const std::vector<std::string>& fields, size_t first) {
    auto number = [&](size_t i) { return i < fields.size() ? std::atoi(fields[i].c_str()) : 0; };
    return {number(first), number(first + 1), number(first + 2), number(first + 3)};
}

// A text as a finding quotes it: its first 40 characters (not bytes: it is UTF-8).
std::string Quoted(const std::string& text) {
    size_t end = 0;
    for (int characters = 0; end < text.size() && characters < 40; ++characters)
        do
            ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    return "\"" + text.substr(0, end) + (end < text.size() ? "...\"" : "\"");
}

std::string Name(const ControlFacts& c) {
    return "control " + std::to_string(c.id) + " (" + c.kind + ")";
}

// The side a box leaves its frame the most by, in words, or empty when it lies inside.
std::string Overrun(const Box& box, const Box& frame) {
    const struct {
        int by;
        const char* side;
    } sides[] = {{box.right - frame.right, "right"},
                 {box.bottom - frame.bottom, "bottom"},
                 {frame.left - box.left, "left"},
                 {frame.top - box.top, "top"}};
    const auto* worst = std::max_element(std::begin(sides), std::end(sides),
                                         [](const auto& a, const auto& b) { return a.by < b.by; });
    if (worst->by <= 0)
        return {};
    return std::to_string(worst->by) + " px past the " + worst->side + " edge";
}

// What of the control can be seen inside the area: its texts and its pictures.
bool DrawsInside(const ControlFacts& c, const Box& area) {
    for (const DrawnText& t : c.texts)
        if (!IsEmpty(Intersection(Intersection(t.box, t.visible), area)))
            return true;
    for (const Box& picture : c.pictures)
        if (!IsEmpty(Intersection(picture, area)))
            return true;
    return false;
}

// The upper control hides what the lower one draws there, or the two draw over each other. A
// control that paints its background hides whatever lies under it; a skinned one only where it
// draws.
bool Collide(const ControlFacts& upper, const ControlFacts& lower) {
    const Box shared = Intersection(upper.place, lower.place);
    if (IsEmpty(shared))
        return false;
    const bool upperDraws = DrawsInside(upper, shared), lowerDraws = DrawsInside(lower, shared);
    return (lowerDraws && (!upper.transparent || upperDraws)) || (upperDraws && !lower.transparent);
}

} // namespace

std::string ScreenFactsText(const ScreenFacts& facts) {
    std::string text = "W\t" + BoxFields(facts.window) + "\nC\t" + BoxFields(facts.client) + "\nD\t" +
                       BoxFields(facts.display) + "\n";
    for (const ControlFacts& c : facts.controls) {
        text += "K\t" + std::to_string(c.id) + "\t" + Field(c.kind) + "\t" + (c.transparent ? "1" : "0") +
                "\t" + BoxFields(c.place) + "\n";
        for (const DrawnText& t : c.texts)
            text += "T\t" + BoxFields(t.box) + "\t" + BoxFields(t.visible) + "\t" + Field(t.face) + "\t" +
                    Field(t.missing) + "\t" + Field(t.text) + "\n";
        for (const Box& p : c.pictures)
            text += "P\t" + BoxFields(p) + "\n";
        if (!c.leftOut.empty())
            text += "L\t" + Field(c.leftOut) + "\n";
    }
    return text;
}

ScreenFacts ReadScreenFacts(const std::string& text) {
    ScreenFacts facts;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::vector<std::string> f = SplitTabs(text.substr(begin, end - begin));
        begin = end + 1;
        const std::string& kind = f[0];
        if (kind == "W" && f.size() == 5) {
            facts.window = BoxAt(f, 1);
        } else if (kind == "C" && f.size() == 5) {
            facts.client = BoxAt(f, 1);
        } else if (kind == "D" && f.size() == 5) {
            facts.display = BoxAt(f, 1);
        } else if (kind == "K" && f.size() == 8) {
            ControlFacts c;
            c.id = std::atoi(f[1].c_str());
            c.kind = f[2];
            c.transparent = f[3] == "1";
            c.place = BoxAt(f, 4);
            facts.controls.push_back(c);
        } else if (kind == "T" && f.size() == 12 && !facts.controls.empty()) {
            facts.controls.back().texts.push_back({f[11], f[9], f[10], BoxAt(f, 1), BoxAt(f, 5)});
        } else if (kind == "P" && f.size() == 5 && !facts.controls.empty()) {
            facts.controls.back().pictures.push_back(BoxAt(f, 1));
        } else if (kind == "L" && f.size() == 2 && !facts.controls.empty()) {
            facts.controls.back().leftOut = f[1];
        }
    }
    return facts;
}

std::vector<std::string> FindScreenProblems(const ScreenFacts& facts) {
    std::vector<std::string> findings;
    if (!IsEmpty(facts.display)) {
        const std::string off = Overrun(facts.window, facts.display);
        if (!off.empty())
            findings.push_back("the window runs off the display, " + off);
    }
    for (size_t i = 0; i < facts.controls.size(); ++i) {
        const ControlFacts& c = facts.controls[i];
        const std::string off = Overrun(c.place, facts.client);
        if (!off.empty())
            findings.push_back(Name(c) + " runs off the screen, " + off);
        for (const DrawnText& t : c.texts) {
            if (!t.missing.empty())
                findings.push_back(Name(c) + " " + Quoted(t.text) + ": the font \"" + t.face +
                                   "\" has no glyph for \"" + t.missing + "\"");
            const std::string cut = Overrun(t.box, t.visible);
            if (!cut.empty())
                findings.push_back(Name(c) + " " + Quoted(t.text) + ": the text is cut off, " + cut);
        }
        if (!c.leftOut.empty())
            findings.push_back(Name(c) + ": the text is cut off, " + Quoted(c.leftOut) + " does not fit");
        // Listed from the top of the z-order: earlier controls lie over later ones.
        for (size_t j = i + 1; j < facts.controls.size(); ++j)
            if (Collide(c, facts.controls[j]))
                findings.push_back(Name(c) + " lies over " + Name(facts.controls[j]));
    }
    return findings;
}
