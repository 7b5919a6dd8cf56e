#include "install/config/LeadBytes.h"

LeadByteTable
LeadByteTable::FromRanges(std::initializer_list<std::pair<unsigned char, unsigned char>> ranges) {
    LeadByteTable table;
    for (const auto& range : ranges)
        table.AddRange(range.first, range.second);
    return table;
}

void LeadByteTable::AddRange(unsigned char first, unsigned char last) {
    for (unsigned byte = first; byte <= last; ++byte)
        m_lead.set(byte);
}
