#include "install/controls/PictureResample.h"

#include <algorithm>
#include <cmath>

namespace {

// Weights in fixed point: each output pixel's weights sum to exactly kOne, so a plain colour stays
// exactly that colour.
constexpr int kWeightBits = 14;
constexpr int32_t kOne = 1 << kWeightBits;
// The first pass keeps this many bits below each channel's eight.
constexpr int kMiddleBits = 8;

// The weights of every output pixel along one axis, flat: output pixel i takes count[i] source
// pixels from first[i] on, with weights[offset[i]] and those after it, each the share of the output
// pixel that source pixel covers. One array each keeps the inner loops short and in the cache.
struct AxisWeights {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<size_t> offset;
    std::vector<int32_t> weights;
};

AxisWeights AxisTaps(int sourceSize, int targetSize) {
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    AxisWeights taps;
    taps.first.resize(static_cast<size_t>(targetSize));
    taps.count.resize(static_cast<size_t>(targetSize));
    taps.offset.resize(static_cast<size_t>(targetSize));
    taps.weights.reserve(static_cast<size_t>(targetSize) * (static_cast<size_t>(ratio) + 2));
    for (int out = 0; out < targetSize; ++out) {
        // The output pixel covers [begin, end) of the source, in source pixels.
        const double begin = out * ratio;
        const double end = std::min((out + 1) * ratio, static_cast<double>(sourceSize));
        const size_t index = static_cast<size_t>(out);
        const int first = std::min(static_cast<int>(std::floor(begin)), sourceSize - 1);
        const size_t offset = taps.weights.size();
        int32_t sum = 0;
        size_t largest = offset;
        for (int in = first; in < end; ++in) {
            const double covered = std::min(end, in + 1.0) - std::max(begin, static_cast<double>(in));
            taps.weights.push_back(static_cast<int32_t>(std::lround(covered / (end - begin) * kOne)));
            sum += taps.weights.back();
            if (taps.weights.back() > taps.weights[largest])
                largest = taps.weights.size() - 1;
        }
        taps.weights[largest] += kOne - sum; // what the rounding lost or gained
        taps.first[index] = first;
        taps.count[index] = static_cast<int>(taps.weights.size() - offset);
        taps.offset[index] = offset;
    }
    return taps;
}

bool Resamplable(const PixelPicture& source, int width, int height) {
    return source.width > 0 && source.height > 0 && width > 0 && height > 0 &&
           source.pixels.size() == static_cast<size_t>(source.width) * static_cast<size_t>(source.height);
}

} // namespace

PixelPicture ResamplePicture(const PixelPicture& source, int width, int height) {
    if (!Resamplable(source, width, height))
        return PixelPicture();
    if (width == source.width && height == source.height)
        return source;
    PixelPicture result = ResampleTarget(width, height);
    ResampleBand(source, 0, height, result);
    return result;
}

PixelPicture ResampleTarget(int width, int height) {
    PixelPicture result;
    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    return result;
}

void ResampleBand(const PixelPicture& source, int top, int bottom, PixelPicture& result) {
    const int width = result.width;
    const int height = result.height;
    if (!Resamplable(source, width, height) || top < 0 || bottom > height || top >= bottom ||
        result.pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return;

    // Across first, into three 16-bit channels per pixel, for the source rows the band takes; then
    // down.
    const AxisWeights lines = AxisTaps(source.height, height);
    const int firstRow = lines.first[static_cast<size_t>(top)];
    const int endRow =
        lines.first[static_cast<size_t>(bottom - 1)] + lines.count[static_cast<size_t>(bottom - 1)];
    const size_t across = static_cast<size_t>(width) * 3;
    const AxisWeights columns = AxisTaps(source.width, width);
    std::vector<uint16_t> rows(across * static_cast<size_t>(endRow - firstRow));
    for (int y = firstRow; y < endRow; ++y) {
        const uint8_t* in = reinterpret_cast<const uint8_t*>(
            &source.pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width)]);
        uint16_t* out = &rows[static_cast<size_t>(y - firstRow) * across];
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            const uint8_t* pixel = in + static_cast<size_t>(columns.first[x]) * 4;
            const int32_t* weight = &columns.weights[columns.offset[x]];
            int32_t blue = 0, green = 0, red = 0;
            for (int i = columns.count[x]; i > 0; --i, ++weight, pixel += 4) {
                blue += *weight * pixel[0];
                green += *weight * pixel[1];
                red += *weight * pixel[2];
            }
            *out++ = static_cast<uint16_t>(blue >> (kWeightBits - kMiddleBits));
            *out++ = static_cast<uint16_t>(green >> (kWeightBits - kMiddleBits));
            *out++ = static_cast<uint16_t>(red >> (kWeightBits - kMiddleBits));
        }
    }

    std::vector<const uint16_t*> taken;
    constexpr int kShift = kWeightBits + kMiddleBits;
    constexpr int32_t kHalf = 1 << (kShift - 1); // rounds to the nearest
    for (int y = top; y < bottom; ++y) {
        const size_t line = static_cast<size_t>(y);
        const int count = lines.count[line];
        const int32_t* weights = &lines.weights[lines.offset[line]];
        taken.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            taken[static_cast<size_t>(i)] =
                &rows[static_cast<size_t>(lines.first[line] + i - firstRow) * across];
        uint32_t* out = &result.pixels[line * static_cast<size_t>(width)];
        if (count == 2) { // most lines of an enlargement: unrolled
            const uint16_t* a = taken[0];
            const uint16_t* b = taken[1];
            const int32_t wa = weights[0], wb = weights[1];
            for (size_t k = 0; k < across; k += 3)
                *out++ = static_cast<uint32_t>((kHalf + wa * a[k] + wb * b[k]) >> kShift) |
                         static_cast<uint32_t>((kHalf + wa * a[k + 1] + wb * b[k + 1]) >> kShift) << 8 |
                         static_cast<uint32_t>((kHalf + wa * a[k + 2] + wb * b[k + 2]) >> kShift) << 16;
            continue;
        }
        for (size_t k = 0; k < across; k += 3) {
            int32_t blue = kHalf, green = kHalf, red = kHalf;
            for (int i = 0; i < count; ++i) {
                const uint16_t* in = taken[static_cast<size_t>(i)] + k;
                blue += weights[i] * in[0];
                green += weights[i] * in[1];
                red += weights[i] * in[2];
            }
            *out++ = static_cast<uint32_t>(blue >> kShift) | static_cast<uint32_t>(green >> kShift) << 8 |
                     static_cast<uint32_t>(red >> kShift) << 16;
        }
    }
}
