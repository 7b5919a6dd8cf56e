#include "install/controls/PictureResample.h"

#include <algorithm>
#include <cmath>

namespace {

// The weights of one output pixel: the first source pixel it covers and one weight per source
// pixel from there, each the share of the output pixel that source pixel covers.
struct Taps {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Taps> AxisTaps(int sourceSize, int targetSize) {
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    std::vector<Taps> taps(static_cast<size_t>(targetSize));
    for (int out = 0; out < targetSize; ++out) {
        // The output pixel covers [begin, end) of the source, in source pixels.
        const double begin = out * ratio;
        const double end = std::min((out + 1) * ratio, static_cast<double>(sourceSize));
        Taps& tap = taps[static_cast<size_t>(out)];
        tap.first = static_cast<int>(std::floor(begin));
        for (int in = tap.first; in < end; ++in) {
            const double covered = std::min(end, in + 1.0) - std::max(begin, static_cast<double>(in));
            tap.weights.push_back(covered / (end - begin));
        }
    }
    return taps;
}

int Clamp(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

uint8_t Channel(uint32_t pixel, int channel) {
    return static_cast<uint8_t>(pixel >> (8 * channel));
}

} // namespace

PixelPicture ResamplePicture(const PixelPicture& source, int width, int height) {
    PixelPicture result;
    if (source.width <= 0 || source.height <= 0 || width <= 0 || height <= 0 ||
        source.pixels.size() != static_cast<size_t>(source.width) * static_cast<size_t>(source.height))
        return result;
    if (width == source.width && height == source.height)
        return source;

    // Across first, into three channels of doubles per pixel, then down.
    const std::vector<Taps> across = AxisTaps(source.width, width);
    std::vector<double> rows(static_cast<size_t>(width) * static_cast<size_t>(source.height) * 3);
    for (int y = 0; y < source.height; ++y) {
        const uint32_t* in = &source.pixels[static_cast<size_t>(y) * static_cast<size_t>(source.width)];
        for (int x = 0; x < width; ++x) {
            const Taps& tap = across[static_cast<size_t>(x)];
            double* out =
                &rows[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            for (size_t i = 0; i < tap.weights.size(); ++i) {
                const uint32_t pixel = in[Clamp(tap.first + static_cast<int>(i), 0, source.width - 1)];
                for (int c = 0; c < 3; ++c)
                    out[c] += tap.weights[i] * Channel(pixel, c);
            }
        }
    }

    const std::vector<Taps> down = AxisTaps(source.height, height);
    result.width = width;
    result.height = height;
    result.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const Taps& tap = down[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            double sum[3] = {0.0, 0.0, 0.0};
            for (size_t i = 0; i < tap.weights.size(); ++i) {
                const int row = Clamp(tap.first + static_cast<int>(i), 0, source.height - 1);
                const double* in =
                    &rows[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                          3];
                for (int c = 0; c < 3; ++c)
                    sum[c] += tap.weights[i] * in[c];
            }
            uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c)
                pixel |= static_cast<uint32_t>(Clamp(static_cast<int>(std::lround(sum[c])), 0, 255))
                         << (8 * c);
            result.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                pixel;
        }
    }
    return result;
}
