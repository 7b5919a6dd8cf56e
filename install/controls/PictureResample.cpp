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

// The weights of one output pixel: the first source pixel it covers and one weight per source
// pixel from there, each the share of the output pixel that source pixel covers.
struct Taps {
    int first = 0;
    std::vector<int32_t> weights;
};

std::vector<Taps> AxisTaps(int sourceSize, int targetSize) {
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    std::vector<Taps> taps(static_cast<size_t>(targetSize));
    for (int out = 0; out < targetSize; ++out) {
        // The output pixel covers [begin, end) of the source, in source pixels.
        const double begin = out * ratio;
        const double end = std::min((out + 1) * ratio, static_cast<double>(sourceSize));
        Taps& tap = taps[static_cast<size_t>(out)];
        tap.first = std::min(static_cast<int>(std::floor(begin)), sourceSize - 1);
        int32_t sum = 0;
        size_t largest = 0;
        for (int in = tap.first; in < end; ++in) {
            const double covered = std::min(end, in + 1.0) - std::max(begin, static_cast<double>(in));
            tap.weights.push_back(static_cast<int32_t>(std::lround(covered / (end - begin) * kOne)));
            sum += tap.weights.back();
            if (tap.weights.back() > tap.weights[largest])
                largest = tap.weights.size() - 1;
        }
        tap.weights[largest] += kOne - sum; // what the rounding lost or gained
    }
    return taps;
}

} // namespace

PixelPicture ResamplePicture(const PixelPicture& source, int width, int height) {
    PixelPicture result;
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0 ||
        source.pixels.size() != static_cast<size_t>(source.width) * static_cast<size_t>(source.height))
        return result;
    if (width == source.width && height == source.height)
        return source;

    // Across first, into three 16-bit channels per pixel, then down.
    const size_t across = static_cast<size_t>(width) * 3;
    const std::vector<Taps> columns = AxisTaps(source.width, width);
    std::vector<uint16_t> rows(across * static_cast<size_t>(source.height));
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* in = reinterpret_cast<const uint8_t*>(
            &source.pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width)]);
        uint16_t* out = &rows[static_cast<size_t>(y) * across];
        for (const Taps& tap : columns) {
            int32_t sum[3] = {0, 0, 0};
            const uint8_t* pixel = in + static_cast<size_t>(tap.first) * 4;
            for (int32_t weight : tap.weights) {
                for (int c = 0; c < 3; ++c)
                    sum[c] += weight * pixel[c];
                pixel += 4;
            }
            for (int c = 0; c < 3; ++c)
                *out++ = static_cast<uint16_t>(sum[c] >> (kWeightBits - kMiddleBits));
        }
    }

    const std::vector<Taps> lines = AxisTaps(source.height, height);
    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<int32_t> sums(across);
    constexpr int kShift = kWeightBits + kMiddleBits;
    for (int y = 0; y < height; ++y) {
        const Taps& tap = lines[static_cast<size_t>(y)];
        std::fill(sums.begin(), sums.end(), 1 << (kShift - 1)); // rounds to the nearest
        for (size_t i = 0; i < tap.weights.size(); ++i) {
            const uint16_t* in = &rows[static_cast<size_t>(tap.first + static_cast<int>(i)) * across];
            const int32_t weight = tap.weights[i];
            for (size_t k = 0; k < across; ++k)
                sums[k] += weight * in[k];
        }
        uint32_t* out = &result.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int x = 0; x < width; ++x) {
            const int32_t* sum = &sums[static_cast<size_t>(x) * 3];
            out[x] = static_cast<uint32_t>(sum[0] >> kShift) | static_cast<uint32_t>(sum[1] >> kShift) << 8 |
                     static_cast<uint32_t>(sum[2] >> kShift) << 16;
        }
    }
    return result;
}
