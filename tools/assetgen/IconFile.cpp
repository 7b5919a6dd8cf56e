/*
 * Builds icon and cursor files in memory as one directory followed by the encoded pictures. Both
 * public encoders go through EncodeDirectory, which encodes every picture before it writes any
 * entry, since an entry states the size and file offset of its data. The picture data must then
 * follow in the order of the entries.
 */
#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/ByteWriter.h"

#include <stdexcept>

namespace assetgen {
namespace {

constexpr uint32_t kDirectorySize = 6;
constexpr uint32_t kEntrySize = 16;

// The image of one directory entry: an info header of double height (colour rows, then mask
// rows), 32-bit colour rows bottom-up, and a 1-bit AND mask that is set where the picture is clear.
std::vector<uint8_t> EncodeEntryImage(const Image& image) {
    // Mask rows are padded to whole 32-bit words: 16 pixels take (47 / 32) * 4 = 4 bytes, 48
    // pixels take 8.
    const uint32_t maskStride = ((static_cast<uint32_t>(image.width) + 31) / 32) * 4;
    const uint32_t colourSize = 4u * image.width * image.height;
    const uint32_t maskSize = maskStride * image.height;
    ByteWriter out;
    out.u32(40);
    out.i32(image.width);
    out.i32(2 * image.height);
    out.u16(1);
    out.u16(32);
    out.u32(0);
    out.u32(colourSize + maskSize);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba& c = image.at(x, y);
            out.u8(c.b);
            out.u8(c.g);
            out.u8(c.r);
            out.u8(c.a);
        }
    // Bottom-up like the colour rows, with the leftmost pixel in the highest bit: x = 9 sets 0x40
    // in byte 1.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y).a == 0)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.append(row);
    }
    return out.take();
}

struct HotSpot {
    int x, y;
};

std::vector<uint8_t> EncodeDirectory(const std::vector<Image>& images, uint16_t type, const HotSpot* hot) {
    if (images.empty())
        throw std::invalid_argument("no pictures");
    std::vector<std::vector<uint8_t>> data;
    for (const Image& image : images) {
        if (image.width <= 0 || image.height <= 0 || image.width > 256 || image.height > 256)
            throw std::invalid_argument("icon pictures are 1 to 256 pixels wide and high");
        data.push_back(EncodeEntryImage(image));
    }
    ByteWriter out;
    out.u16(0);
    out.u16(type);
    out.u16(static_cast<uint32_t>(images.size()));
    // The first picture starts right after the whole directory: at 6 + 16 * 2 = 38 for two
    // pictures.
    uint32_t offset = kDirectorySize + kEntrySize * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.u8(images[i].width & 0xFF); // 256 is written as 0
        out.u8(images[i].height & 0xFF);
        out.u8(0);
        out.u8(0);
        // A cursor entry keeps its hot spot in the two words where an icon entry has the plane and
        // bit counts.
        out.u16(hot ? static_cast<uint32_t>(hot->x) : 1);
        out.u16(hot ? static_cast<uint32_t>(hot->y) : 32);
        out.u32(static_cast<uint32_t>(data[i].size()));
        out.u32(offset);
        offset += static_cast<uint32_t>(data[i].size());
    }
    for (const auto& d : data)
        out.append(d);
    return out.take();
}

} // namespace

std::vector<uint8_t> EncodeIcon(const std::vector<Image>& images) {
    return EncodeDirectory(images, 1, nullptr);
}

std::vector<uint8_t> EncodeCursor(const Image& image, int hotX, int hotY) {
    // Checked before the picture itself: an empty one fails here, as no hot spot lies within it.
    if (hotX < 0 || hotY < 0 || hotX >= image.width || hotY >= image.height)
        throw std::invalid_argument("hot spot outside the cursor");
    const HotSpot hot{hotX, hotY};
    return EncodeDirectory({image}, 2, &hot);
}

} // namespace assetgen
