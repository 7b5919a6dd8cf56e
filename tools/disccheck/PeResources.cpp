#include "tools/disccheck/PeResources.h"

#include <vector>

namespace {

class Bytes {
  public:
    explicit Bytes(const std::string& data) : m_data(data) {}
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= m_data.size() && length <= m_data.size() - offset;
    }
    uint16_t U16(uint64_t at) const {
        return Has(at, 2) ? static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8) : 0;
    }
    uint32_t U32(uint64_t at) const {
        return Has(at, 4) ? static_cast<uint32_t>(U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16) : 0;
    }

  private:
    unsigned Byte(uint64_t at) const { return static_cast<unsigned char>(m_data[at]); }
    const std::string& m_data;
};

constexpr uint16_t kMachineI386 = 0x14C;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint32_t kResourceDataDirectory = 2;
constexpr uint32_t kHighBit = 0x80000000u;

struct Section {
    uint32_t virtualAddress = 0, virtualSize = 0, rawSize = 0, rawOffset = 0;
};

// The file offset of an address in the image, when a section's data holds length bytes from it.
bool FileOffset(const std::vector<Section>& sections, uint32_t rva, uint32_t length, uint64_t& offset) {
    for (const Section& s : sections) {
        if (rva < s.virtualAddress || rva - s.virtualAddress >= s.rawSize)
            continue;
        const uint64_t within = rva - s.virtualAddress;
        if (length > s.rawSize - within)
            return false;
        offset = uint64_t{s.rawOffset} + within;
        return true;
    }
    return false;
}

// The entries of one directory level: (numbered id or none, offset of the entry's target).
struct DirectoryEntry {
    bool numbered = false;
    uint16_t id = 0;
    bool directory = false;
    uint32_t target = 0; // from the start of the resource directory
};

bool ReadDirectory(const Bytes& bytes, uint64_t base, uint32_t size, uint32_t at,
                   std::vector<DirectoryEntry>& entries) {
    if (uint64_t{at} + 16 > size)
        return false;
    const uint32_t count = uint32_t{bytes.U16(base + at + 12)} + bytes.U16(base + at + 14);
    if (uint64_t{at} + 16 + uint64_t{count} * 8 > size)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entry = base + at + 16 + uint64_t{i} * 8;
        const uint32_t name = bytes.U32(entry), target = bytes.U32(entry + 4);
        entries.push_back({(name & kHighBit) == 0, static_cast<uint16_t>(name & 0xFFFF),
                           (target & kHighBit) != 0, target & ~kHighBit});
    }
    return true;
}

} // namespace

const std::string* PeResources::Find(uint16_t type, uint16_t id) const {
    const auto item = items.find({type, id});
    return item == items.end() ? nullptr : &item->second;
}

PeResources ReadPeResources(const std::string& file) {
    PeResources resources;
    const Bytes bytes(file);
    if (!bytes.Has(0, 64) || file.compare(0, 2, "MZ") != 0)
        return resources;
    const uint64_t pe = bytes.U32(0x3C);
    if (!bytes.Has(pe, 24) || file.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        return resources;
    const uint16_t machine = bytes.U16(pe + 4);
    const uint16_t sectionCount = bytes.U16(pe + 6);
    const uint16_t optionalSize = bytes.U16(pe + 20);
    const uint64_t optional = pe + 24;
    if (!bytes.Has(optional, optionalSize) || optionalSize < 2)
        return resources;
    if (machine != kMachineI386 || bytes.U16(optional) != kMagicPe32) {
        resources.verdict = PeVerdict::NotThirtyTwoBit;
        return resources;
    }
    resources.verdict = PeVerdict::BrokenResources;
    // The PE32 optional header: the number of data directories at 92, the directories from 96.
    const uint32_t directories = optionalSize >= 96 ? bytes.U32(optional + 92) : 0;
    if (directories <= kResourceDataDirectory || 96 + (kResourceDataDirectory + 1) * 8 > optionalSize)
        return resources;
    const uint32_t rva = bytes.U32(optional + 96 + kResourceDataDirectory * 8);
    const uint32_t size = bytes.U32(optional + 96 + kResourceDataDirectory * 8 + 4);
    std::vector<Section> sections;
    const uint64_t table = optional + optionalSize;
    if (!bytes.Has(table, uint64_t{sectionCount} * 40))
        return resources;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint64_t s = table + uint64_t{i} * 40;
        sections.push_back({bytes.U32(s + 12), bytes.U32(s + 8), bytes.U32(s + 16), bytes.U32(s + 20)});
    }
    for (Section& s : sections)
        if (!bytes.Has(s.rawOffset, s.rawSize))
            s.rawSize = 0; // a section whose data the file lacks holds nothing
    if (rva == 0 && size == 0) {
        resources.verdict = PeVerdict::Read; // a library without resources
        return resources;
    }
    uint64_t base = 0;
    if (!FileOffset(sections, rva, size, base))
        return resources;

    std::vector<DirectoryEntry> types;
    if (!ReadDirectory(bytes, base, size, 0, types))
        return resources;
    for (const DirectoryEntry& type : types) {
        std::vector<DirectoryEntry> names;
        if (!type.directory || !ReadDirectory(bytes, base, size, type.target, names))
            return resources;
        for (const DirectoryEntry& name : names) {
            std::vector<DirectoryEntry> languages;
            if (!name.directory || !ReadDirectory(bytes, base, size, name.target, languages))
                return resources;
            if (languages.empty() || languages.front().directory ||
                uint64_t{languages.front().target} + 16 > size)
                return resources;
            const uint64_t entry = base + languages.front().target;
            uint64_t data = 0;
            const uint32_t dataSize = bytes.U32(entry + 4);
            if (!FileOffset(sections, bytes.U32(entry), dataSize, data))
                return resources;
            if (type.numbered && name.numbered)
                resources.items[{type.id, name.id}] = file.substr(data, dataSize);
        }
    }
    resources.verdict = PeVerdict::Read;
    return resources;
}

namespace {

// A name-or-number field of a dialog template; false when it runs past the end.
bool SkipNameOrNumber(const Bytes& bytes, uint64_t& at) {
    const uint16_t first = bytes.U16(at);
    if (!bytes.Has(at, 2))
        return false;
    if (first == 0xFFFF) {
        at += 4;
        return bytes.Has(at, 0);
    }
    while (bytes.Has(at, 2) && bytes.U16(at) != 0)
        at += 2;
    at += 2;
    return bytes.Has(at, 0);
}

} // namespace

std::map<uint32_t, DialogItemRect> DialogItems(const std::string& dialogTemplate) {
    std::map<uint32_t, DialogItemRect> items;
    const Bytes bytes(dialogTemplate);
    // DLGTEMPLATEEX: version 1, signature 0xFFFF, help id, extended style, style, item count, the
    // rectangle, then menu, class and title, and the font when the style asks for one.
    if (!bytes.Has(0, 26) || bytes.U16(0) != 1 || bytes.U16(2) != 0xFFFF)
        return items;
    const uint32_t style = bytes.U32(12);
    const uint16_t count = bytes.U16(16);
    uint64_t at = 26;
    for (int field = 0; field < 3; ++field)
        if (!SkipNameOrNumber(bytes, at))
            return {};
    constexpr uint32_t kSetFont = 0x40;
    if (style & kSetFont) {
        at += 6; // point size, weight, italic, character set
        if (!SkipNameOrNumber(bytes, at))
            return {};
    }
    std::map<uint32_t, DialogItemRect> found;
    for (uint16_t i = 0; i < count; ++i) {
        at = (at + 3) & ~uint64_t{3};
        // help id, extended style, style, x, y, width, height, id
        if (!bytes.Has(at, 24))
            return {};
        const DialogItemRect rect{
            static_cast<int16_t>(bytes.U16(at + 12)), static_cast<int16_t>(bytes.U16(at + 14)),
            static_cast<int16_t>(bytes.U16(at + 16)), static_cast<int16_t>(bytes.U16(at + 18))};
        const uint32_t id = bytes.U32(at + 20);
        at += 24;
        if (!SkipNameOrNumber(bytes, at) || !SkipNameOrNumber(bytes, at) || !bytes.Has(at, 2))
            return {};
        at += 2 + bytes.U16(at);
        found.emplace(id, rect);
    }
    return found;
}
