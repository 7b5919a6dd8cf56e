// SHA-1 and SHA-256, fed piece by piece: a program's signed digest covers parts of the file, not the
// whole, and a large setup program is read in blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MessageDigest {
  public:
    enum class Kind { Sha1, Sha256 };
    explicit MessageDigest(Kind kind);

    void Update(const void* data, size_t size);
    // The digest as raw bytes (20 for SHA-1, 32 for SHA-256); the object is used up.
    std::string Finish();

  private:
    void Block(const uint8_t* block);
    void Sha1Block(const uint8_t* block);
    void Sha256Block(const uint8_t* block);

    Kind m_kind;
    uint32_t m_state[8];
    uint8_t m_buffer[64];
    size_t m_buffered = 0;
    uint64_t m_length = 0; // bytes fed so far
};
