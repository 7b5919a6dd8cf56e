#include "tools/disccheck/PeResources.h"

#include <algorithm>

namespace {

class Bytes {
  public:
    explicit Bytes(std::string_view data) : m_data(data) {}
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
    std::string_view m_data;
};

constexpr uint16_t kMachineI386 = 0x14C;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint32_t kImportDataDirectory = 1;
constexpr uint32_t kResourceDataDirectory = 2;
constexpr uint32_t kHighBit = 0x80000000u;

} // namespace

PeResources::PeResources(std::string_view file) : m_file(file) {
    const Bytes bytes(file);
    if (!bytes.Has(0, 64) || file.substr(0, 2) != "MZ")
        return;
    const uint64_t pe = bytes.U32(0x3C);
    if (!bytes.Has(pe, 24) || file.substr(pe, 4) != std::string_view("PE\0\0", 4))
        return;
    const uint16_t machine = bytes.U16(pe + 4);
    const uint16_t sectionCount = bytes.U16(pe + 6);
    const uint16_t optionalSize = bytes.U16(pe + 20);
    const uint64_t optional = pe + 24;
    if (!bytes.Has(optional, optionalSize) || optionalSize < 2)
        return;
    if (machine != kMachineI386 || bytes.U16(optional) != kMagicPe32) {
        m_verdict = PeVerdict::NotThirtyTwoBit;
        return;
    }
    m_verdict = PeVerdict::BrokenResources;
    // The PE32 optional header: the number of data directories at 92, the directories from 96.
    const uint32_t directories = optionalSize >= 96 ? bytes.U32(optional + 92) : 0;
    if (directories <= kResourceDataDirectory || 96 + (kResourceDataDirectory + 1) * 8 > optionalSize)
        return;
    const uint32_t rva = bytes.U32(optional + 96 + kResourceDataDirectory * 8);
    const uint32_t size = bytes.U32(optional + 96 + kResourceDataDirectory * 8 + 4);
    m_importRva = bytes.U32(optional + 96 + kImportDataDirectory * 8);
    m_importSize = bytes.U32(optional + 96 + kImportDataDirectory * 8 + 4);
    const uint64_t table = optional + optionalSize;
    if (!bytes.Has(table, uint64_t{sectionCount} * 40))
        return;
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const uint64_t s = table + uint64_t{i} * 40;
        Section section{bytes.U32(s + 12), bytes.U32(s + 16), bytes.U32(s + 20)};
        if (!bytes.Has(section.rawOffset, section.rawSize))
            section.rawSize = 0; // a section whose data the file lacks holds nothing
        m_sections.push_back(section);
    }
    if (rva == 0 && size == 0) {
        m_verdict = PeVerdict::Read; // a library without resources
        return;
    }
    if (!FileOffset(rva, size, m_resources) || size < 16)
        return;
    m_resourceSize = size;
    m_verdict = PeVerdict::Read;
}

// The file offset of an address in the image, when a section's data holds length bytes from it.
bool PeResources::FileOffset(uint32_t rva, uint32_t length, uint64_t& offset) const {
    for (const Section& s : m_sections) {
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

PeResources::Found PeResources::Find(const Wanted& wanted) {
    Found found;
    if (m_verdict != PeVerdict::Read || m_resourceSize == 0)
        return found;
    const Bytes bytes(m_file);
    const uint64_t base = m_resources;
    const uint32_t size = m_resourceSize;
    bool broken = false;
    // Hands each entry of the directory at (an offset in the resource directory) to take, until
    // take returns false; a directory that runs past the resource directory's end is broken.
    const auto walk = [&](uint32_t at, auto take) {
        if (uint64_t{at} + 16 > size) {
            broken = true;
            return;
        }
        const uint64_t count = uint64_t{bytes.U16(base + at + 12)} + bytes.U16(base + at + 14);
        if (uint64_t{at} + 16 + count * 8 > size) {
            broken = true;
            return;
        }
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t entry = base + at + 16 + i * 8;
            if (!take(bytes.U32(entry), bytes.U32(entry + 4)))
                return;
        }
    };
    // The directory an entry of the type or name level points at; the first of an id counts.
    const auto collect = [&](uint32_t name, uint32_t target, auto& into) {
        if (into.count(name))
            return;
        if (!(target & kHighBit))
            broken = true;
        else
            into.emplace(name, target & ~kHighBit);
    };
    std::map<uint32_t, uint32_t> types; // type -> its name level
    walk(0, [&](uint32_t name, uint32_t target) {
        if (wanted.count(static_cast<uint16_t>(name)) && name <= 0xFFFF)
            collect(name, target, types);
        return !broken && types.size() < wanted.size();
    });
    for (const auto& [type, names] : types) {
        const std::vector<uint16_t>& ids = wanted.at(static_cast<uint16_t>(type));
        std::map<uint32_t, uint32_t> languages; // id -> its language level
        walk(names, [&](uint32_t name, uint32_t target) {
            if (std::find(ids.begin(), ids.end(), name) != ids.end())
                collect(name, target, languages);
            return !broken && languages.size() < ids.size();
        });
        for (const auto& [id, at] : languages) {
            // The first language's data entry: the data's address and size.
            uint32_t entry = 0;
            bool first = false;
            walk(at, [&](uint32_t, uint32_t target) {
                first = !(target & kHighBit);
                broken = broken || !first;
                entry = target;
                return false;
            });
            uint64_t data = 0;
            if (!first)
                continue;
            if (uint64_t{entry} + 16 > size ||
                !FileOffset(bytes.U32(base + entry), bytes.U32(base + entry + 4), data)) {
                broken = true;
                continue;
            }
            found.emplace(std::make_pair(static_cast<uint16_t>(type), static_cast<uint16_t>(id)),
                          m_file.substr(data, bytes.U32(base + entry + 4)));
        }
    }
    if (broken)
        m_verdict = PeVerdict::BrokenResources;
    return found;
}

std::optional<std::vector<std::string>> PeResources::ImportedLibraries() const {
    std::vector<std::string> libraries;
    if (m_importRva == 0)
        return libraries;
    const Bytes bytes(m_file);
    // Import descriptors of 20 bytes, the library's name at 12, up to one of zeros.
    for (uint32_t rva = m_importRva;; rva += 20) {
        uint64_t descriptor = 0;
        if (rva < m_importRva || !FileOffset(rva, 20, descriptor))
            return std::nullopt;
        const uint32_t nameRva = bytes.U32(descriptor + 12);
        if (nameRva == 0 && bytes.U32(descriptor) == 0 && bytes.U32(descriptor + 16) == 0)
            return libraries;
        uint64_t name = 0;
        if (!FileOffset(nameRva, 1, name))
            return std::nullopt;
        const size_t end = m_file.find('\0', name);
        if (end == std::string_view::npos)
            return std::nullopt;
        libraries.emplace_back(m_file.substr(name, end - name));
    }
}

namespace {

// UTF-16 units ended by 0; false when the end is missing.
bool ReadText(const Bytes& bytes, uint64_t& at, std::u16string* text) {
    for (; bytes.Has(at, 2); at += 2) {
        const uint16_t unit = bytes.U16(at);
        if (unit == 0) {
            at += 2;
            return true;
        }
        if (text)
            *text += static_cast<char16_t>(unit);
    }
    return false;
}

// A name-or-number field of a template: 0 alone (none), 0xFFFF and a number, or a string of
// UTF-16 units ended by 0. False when it runs past the end.
bool ReadNameOrNumber(const Bytes& bytes, uint64_t& at, uint16_t* number = nullptr,
                      std::u16string* name = nullptr) {
    if (!bytes.Has(at, 2))
        return false;
    if (bytes.U16(at) == 0xFFFF) {
        if (number)
            *number = bytes.U16(at + 2);
        at += 4;
        return bytes.Has(at, 0);
    }
    return ReadText(bytes, at, name);
}

} // namespace

DialogTemplate ReadDialogTemplate(std::string_view data) {
    DialogTemplate dialog;
    const Bytes bytes(data);
    // DLGTEMPLATEEX starts with version 1 and the signature 0xFFFF; DLGTEMPLATE with its style.
    const bool extended = bytes.U16(0) == 1 && bytes.U16(2) == 0xFFFF;
    const uint64_t header = extended ? 26 : 18;
    if (!bytes.Has(0, header)) {
        dialog.problem = "ends inside its header";
        return dialog;
    }
    dialog.style = bytes.U32(extended ? 12 : 0);
    const uint16_t count = bytes.U16(extended ? 16 : 8);
    uint64_t at = header;
    if (!ReadNameOrNumber(bytes, at) || !ReadNameOrNumber(bytes, at, nullptr, &dialog.className) ||
        !ReadNameOrNumber(bytes, at)) {
        dialog.problem = "ends inside its menu, class or title";
        return dialog;
    }
    constexpr uint32_t kSetFont = 0x40;
    if (dialog.style & kSetFont) {
        at += extended ? 6 : 2; // point size (and weight, italic, character set)
        if (!ReadNameOrNumber(bytes, at)) {
            dialog.problem = "ends inside its font";
            return dialog;
        }
    }
    for (uint16_t i = 0; i < count; ++i) {
        at = (at + 3) & ~uint64_t{3};
        // DLGITEMTEMPLATEEX: help id, extended style, style, x, y, width, height, id (32 bits);
        // DLGITEMTEMPLATE: style, extended style, x, y, width, height, id (16 bits).
        const uint64_t place = at + (extended ? 12 : 8);
        DialogControl control;
        if (bytes.Has(at, extended ? 24 : 18)) {
            control.rect = {
                static_cast<int16_t>(bytes.U16(place)), static_cast<int16_t>(bytes.U16(place + 2)),
                static_cast<int16_t>(bytes.U16(place + 4)), static_cast<int16_t>(bytes.U16(place + 6))};
            control.id = extended ? bytes.U32(place + 8) : bytes.U16(place + 8);
            at += extended ? 24 : 18;
        } else {
            at = data.size() + 1;
        }
        if (!ReadNameOrNumber(bytes, at, &control.classOrdinal, &control.className) ||
            !ReadNameOrNumber(bytes, at) || !bytes.Has(at, 2)) {
            dialog.problem = "counts " + std::to_string(count) + " controls, but ends inside control " +
                             std::to_string(i + 1);
            dialog.controls.clear();
            return dialog;
        }
        // The creation data: its length in bytes, then the data.
        at += 2 + bytes.U16(at);
        if (!bytes.Has(at, 0)) {
            dialog.problem = "counts " + std::to_string(count) + " controls, but ends inside control " +
                             std::to_string(i + 1);
            dialog.controls.clear();
            return dialog;
        }
        dialog.controls.push_back(control);
    }
    return dialog;
}

namespace {

constexpr uint16_t kMenuPopup = 0x10, kMenuEnd = 0x80;
constexpr int kDeepestMenu = 16;

// The items of one level of a MENU template, up to the one marked last.
bool ReadMenuItems(const Bytes& bytes, uint64_t& at, int depth, bool* firstIsPopup) {
    if (depth > kDeepestMenu)
        return false;
    for (bool first = true;; first = false) {
        if (!bytes.Has(at, 2))
            return false;
        const uint16_t flags = bytes.U16(at);
        at += (flags & kMenuPopup) ? 2 : 4;
        if (first && firstIsPopup)
            *firstIsPopup = (flags & kMenuPopup) != 0;
        if (!ReadText(bytes, at, nullptr))
            return false;
        if ((flags & kMenuPopup) && !ReadMenuItems(bytes, at, depth + 1, nullptr))
            return false;
        if (flags & kMenuEnd)
            return true;
    }
}

// The items of one level of a MENUEX template.
bool ReadExtendedMenuItems(const Bytes& bytes, uint64_t& at, int depth, bool* firstIsPopup) {
    if (depth > kDeepestMenu)
        return false;
    for (bool first = true;; first = false) {
        // type, state, id, then the flags word: 0x80 the last item, 0x01 a submenu follows.
        if (!bytes.Has(at, 14))
            return false;
        const uint16_t flags = bytes.U16(at + 12);
        at += 14;
        if (first && firstIsPopup)
            *firstIsPopup = (flags & 0x01) != 0;
        if (!ReadText(bytes, at, nullptr))
            return false;
        at = (at + 3) & ~uint64_t{3};
        if (flags & 0x01) {
            at += 4; // the submenu's help id
            if (!ReadExtendedMenuItems(bytes, at, depth + 1, nullptr))
                return false;
        }
        if (flags & kMenuEnd)
            return true;
    }
}

} // namespace

std::string MenuTemplateProblem(std::string_view data, bool& firstIsPopup) {
    const Bytes bytes(data);
    firstIsPopup = false;
    if (!bytes.Has(0, 4))
        return "ends inside its header";
    const uint16_t version = bytes.U16(0), offset = bytes.U16(2);
    uint64_t at = 4 + uint64_t{offset};
    if (version == 0 ? ReadMenuItems(bytes, at, 0, &firstIsPopup)
                     : version == 1 && ReadExtendedMenuItems(bytes, at, 0, &firstIsPopup))
        return std::string();
    return version > 1 ? "has a version the system does not read" : "ends inside its items";
}
