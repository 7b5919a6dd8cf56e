// Which bytes of an ANSI code page start a double-byte character.
#pragma once

#include <bitset>
#include <initializer_list>
#include <utility>

class LeadByteTable {
  public:
    // A single-byte code page: no lead bytes.
    LeadByteTable() = default;
    // Inclusive byte ranges, as the platform's code page information lists them.
    static LeadByteTable FromRanges(std::initializer_list<std::pair<unsigned char, unsigned char>> ranges);

    void AddRange(unsigned char first, unsigned char last);
    bool IsLead(unsigned char byte) const { return m_lead.test(byte); }
    bool operator==(const LeadByteTable& other) const { return m_lead == other.m_lead; }

  private:
    std::bitset<256> m_lead;
};
