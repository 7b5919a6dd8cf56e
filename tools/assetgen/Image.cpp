/*
 * Fills a new picture with one colour, counting pixels in size_t.
 */
#include "tools/assetgen/AssetWriters.h"

namespace assetgen {

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

} // namespace assetgen
