/*
 * Writes samples as a mono 16-bit PCM file, with the sizes worked out first because the header
 * precedes the data.
 */
#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/ByteWriter.h"

namespace assetgen {

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, uint32_t sampleRate) {
    const uint32_t dataSize = 2 * static_cast<uint32_t>(samples.size());
    ByteWriter out;
    out.tag("RIFF");
    // Counts everything after this field: 3 samples give 4 + 24 + 14 = 42.
    out.u32(4 + (8 + 16) + (8 + dataSize));
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1); // PCM
    out.u16(1); // mono
    out.u32(sampleRate);
    out.u32(sampleRate * 2);
    out.u16(2);
    out.u16(16);
    out.tag("data");
    out.u32(dataSize);
    for (int16_t s : samples)
        out.u16(static_cast<uint16_t>(s));
    return out.take();
}

} // namespace assetgen
