// Resampling of a picture to another size with a photo-quality filter, for screens drawn at a
// display scale other than 100 %. The picture is resampled once per size and kept by its owner.
#pragma once

#include <cstdint>
#include <vector>

// A picture as rows of 32-bit pixels (blue, green, red, unused), top row first.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // width * height
};

// The picture at width x height by area averaging: each new pixel is the mean of the source pixels
// under it, weighted by how much of it each covers. Edges stay where they are and stay crisp (an
// edge pixel mixes only its two neighbours), nothing rings or blurs, and a reduction counts every
// source pixel. Every channel is rounded; the picture's own size gives an exact copy; an empty
// picture or a size below one pixel gives an empty picture.
PixelPicture ResamplePicture(const PixelPicture& source, int width, int height);

// One resampling shared between threads: ResampleTarget gives the result at its size, each
// ResampleBand fills the result's rows from top to before bottom, and bands that cover every row
// give exactly what ResamplePicture gives. A band outside the result, or a source ResamplePicture
// would refuse, leaves the result as it is.
PixelPicture ResampleTarget(int width, int height);
void ResampleBand(const PixelPicture& source, int top, int bottom, PixelPicture& result);
