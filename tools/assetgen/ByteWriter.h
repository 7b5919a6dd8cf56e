// Little-endian appending of the fixed-width fields that the Windows file formats use.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Wider fields are built from narrower ones, low part first, so u32 of 0x11223344 appends 44 33 22
// 11.
class ByteWriter {
  public:
    void u8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // Takes a four-character literal; its terminating null is not written.
    void tag(const char (&t)[5]) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<uint8_t>(t[i]));
    }
    void append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    // Overwrites four bytes already appended, so offset + 4 must not exceed size().
    void patchU32(size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    size_t size() const { return bytes_.size(); }
    // Moves the buffer out, so call it last.
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

} // namespace assetgen
