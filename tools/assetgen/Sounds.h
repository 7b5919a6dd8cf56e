// The button sounds: short, soft and distinct for hover and click.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr uint32_t SoundSampleRate = 22050;

std::vector<int16_t> HoverTick();  // about 35 ms, high and quiet
std::vector<int16_t> ClickSound(); // about 70 ms, lower with a second partial

} // namespace assetgen
