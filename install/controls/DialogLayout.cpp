#include "install/controls/DialogLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kSetFont = 0x40;

// Little-endian reads that fail, rather than read on, past the end.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool U16(uint16_t& value) {
        if (m_at + 2 > m_size)
            return false;
        value = static_cast<uint16_t>(m_data[m_at] | m_data[m_at + 1] << 8);
        m_at += 2;
        return true;
    }
    bool U32(uint32_t& value) {
        uint16_t low = 0, high = 0;
        if (!U16(low) || !U16(high))
            return false;
        value = low | static_cast<uint32_t>(high) << 16;
        return true;
    }
    bool S16(int& value) {
        uint16_t raw = 0;
        if (!U16(raw))
            return false;
        value = static_cast<int16_t>(raw);
        return true;
    }
    bool U8(uint8_t& value) {
        if (m_at + 1 > m_size)
            return false;
        value = m_data[m_at++];
        return true;
    }
    bool Skip(size_t count) {
        if (count > m_size - m_at)
            return false;
        m_at += count;
        return true;
    }
    bool AlignToDword() { return Skip(((m_at + 3) & ~size_t{3}) - m_at); }
    // A text; into text when given.
    bool String(std::u16string* text) {
        for (uint16_t unit = 0;;) {
            if (!U16(unit))
                return false;
            if (unit == 0)
                return true;
            if (text)
                text->push_back(static_cast<char16_t>(unit));
        }
    }
    // Nothing, an ordinal, or a text.
    bool NameOrOrdinal() {
        uint16_t first = 0;
        if (!U16(first))
            return false;
        if (first == 0)
            return true;
        if (first == 0xFFFF)
            return U16(first);
        m_at -= 2;
        return String(nullptr);
    }
    bool Place(DialogUnitRect& place) {
        return S16(place.x) && S16(place.y) && S16(place.cx) && S16(place.cy);
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

bool ReadItem(Reader& reader, bool extended, DialogTemplateItem& item) {
    uint32_t ignored = 0;
    if (!reader.AlignToDword())
        return false;
    if (extended) {
        if (!reader.U32(ignored) || !reader.U32(ignored) || !reader.U32(ignored) ||
            !reader.Place(item.place) || !reader.U32(item.id))
            return false;
    } else {
        int id = 0;
        if (!reader.U32(ignored) || !reader.U32(ignored) || !reader.Place(item.place) || !reader.S16(id))
            return false;
        item.id = static_cast<uint32_t>(id);
    }
    uint16_t extra = 0;
    return reader.NameOrOrdinal() && reader.NameOrOrdinal() && reader.U16(extra) && reader.Skip(extra);
}

} // namespace

DialogTemplateLayout ReadDialogTemplate(const uint8_t* data, size_t size) {
    DialogTemplateLayout layout;
    Reader reader(data, size);
    uint16_t version = 0, signature = 0, count = 0;
    if (!reader.U16(version) || !reader.U16(signature))
        return {};
    const bool extended = version == 1 && signature == 0xFFFF;
    uint32_t ignored = 0;
    if (extended) {
        if (!reader.U32(ignored) || !reader.U32(layout.exStyle) || !reader.U32(layout.style))
            return {};
    } else {
        layout.style = version | static_cast<uint32_t>(signature) << 16;
        if (!reader.U32(layout.exStyle))
            return {};
    }
    if (!reader.U16(count) || !reader.Place(layout.place))
        return {};
    if (!reader.NameOrOrdinal() || !reader.NameOrOrdinal() || !reader.String(nullptr))
        return {};
    if (layout.style & kSetFont) {
        layout.hasFont = true;
        uint16_t pointSize = 0;
        if (!reader.U16(pointSize))
            return {};
        layout.font.pointSize = pointSize;
        if (extended) {
            uint16_t weight = 0;
            uint8_t italic = 0, charSet = 0;
            if (!reader.U16(weight) || !reader.U8(italic) || !reader.U8(charSet))
                return {};
            layout.font.weight = weight;
            layout.font.italic = italic != 0;
            layout.font.charSet = charSet;
        }
        if (!reader.String(&layout.font.face))
            return {};
    }
    layout.items.resize(count);
    for (DialogTemplateItem& item : layout.items)
        if (!ReadItem(reader, extended, item))
            return {};
    layout.valid = true;
    return layout;
}

DialogBaseUnits BaseUnitsOfFont(int lettersWidth, int height) {
    return {(lettersWidth / 26 + 1) / 2, height};
}

int MulDivRounded(int a, int b, int c) {
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

PixelRect DialogUnitsToPixels(const DialogUnitRect& place, DialogBaseUnits units) {
    PixelRect rect;
    rect.left = MulDivRounded(place.x, units.x, 4);
    rect.top = MulDivRounded(place.y, units.y, 8);
    rect.right = rect.left + MulDivRounded(place.cx, units.x, 4);
    rect.bottom = rect.top + MulDivRounded(place.cy, units.y, 8);
    return rect;
}

int FontHeightAt96(int pointSize) {
    return -MulDivRounded(pointSize, 96, 72);
}

int ScaleLength(int length, int dpi) {
    return MulDivRounded(length, dpi, 96);
}

PixelRect ScaleRect(const PixelRect& rect, int dpi) {
    return {ScaleLength(rect.left, dpi), ScaleLength(rect.top, dpi), ScaleLength(rect.right, dpi),
            ScaleLength(rect.bottom, dpi)};
}

int FittingDpi(int monitorDpi, int width100, int height100, int frameWidth, int frameHeight, int areaWidth,
               int areaHeight) {
    int dpi = std::max(monitorDpi, 96);
    while (dpi > 96 && (ScaleLength(width100, dpi) + frameWidth > areaWidth ||
                        ScaleLength(height100, dpi) + frameHeight > areaHeight))
        --dpi;
    return dpi;
}
