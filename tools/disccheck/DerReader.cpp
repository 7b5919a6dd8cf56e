#include "tools/disccheck/DerReader.h"

std::optional<DerElement> DerReader::Next() {
    if (m_rest.size() < 2 || (m_rest[0] & 0x1F) == 0x1F)
        return std::nullopt;
    const uint8_t first = static_cast<uint8_t>(m_rest[1]);
    size_t header = 2;
    size_t length = first;
    if (first & 0x80) {
        // The long form; the indefinite form (0x80) is not DER.
        const size_t octets = first & 0x7F;
        if (octets == 0 || octets > 4 || m_rest.size() < 2 + octets)
            return std::nullopt;
        length = 0;
        for (size_t i = 0; i < octets; ++i)
            length = length << 8 | static_cast<uint8_t>(m_rest[2 + i]);
        header += octets;
    }
    if (length > m_rest.size() - header)
        return std::nullopt;
    DerElement element{static_cast<uint8_t>(m_rest[0]), m_rest.substr(header, length),
                       m_rest.substr(0, header + length)};
    m_rest.remove_prefix(header + length);
    return element;
}

std::optional<DerElement> DerReader::Next(uint8_t tag) {
    if (m_rest.empty() || static_cast<uint8_t>(m_rest[0]) != tag)
        return std::nullopt;
    return Next();
}
