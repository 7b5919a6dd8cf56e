// A reader of DER-encoded ASN.1, as far as a program's signature needs it: one element at a time,
// every length checked against what holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct DerElement {
    uint8_t tag = 0;           // the identifier octet; tags of more than one octet are not read
    std::string_view contents; // the element's contents, inside the text it was read from
    std::string_view encoding; // tag, length and contents
};

class DerReader {
  public:
    explicit DerReader(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }
    // The next element, when one is there, whole and in definite form.
    std::optional<DerElement> Next();
    // The next element when it has the tag; nothing (and nothing read) otherwise.
    std::optional<DerElement> Next(uint8_t tag);

  private:
    std::string_view m_rest;
};

namespace der {
constexpr uint8_t kInteger = 0x02;
constexpr uint8_t kOctetString = 0x04;
constexpr uint8_t kObjectId = 0x06;
constexpr uint8_t kSequence = 0x30;
constexpr uint8_t kSet = 0x31;
constexpr uint8_t kContext0 = 0xA0; // [0], constructed
constexpr uint8_t kContext1 = 0xA1; // [1], constructed
} // namespace der
