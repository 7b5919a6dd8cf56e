#include "tools/disccheck/tests/PeFixture.h"

#include <algorithm>

namespace {

void Put16(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, size_t at, uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}
void Append16(std::string& out, uint32_t value) {
    out.resize(out.size() + 2);
    Put16(out, out.size() - 2, value);
}
void Append32(std::string& out, uint32_t value) {
    out.resize(out.size() + 4);
    Put32(out, out.size() - 4, value);
}
void AppendWide(std::string& out, const char* text) {
    for (; *text; ++text)
        Append16(out, static_cast<unsigned char>(*text));
    Append16(out, 0);
}

constexpr uint32_t kSectionRva = 0x1000;
constexpr uint32_t kSectionOffset = 0x200;

// The resource directory: the type level, a name level per type, a language level per name,
// the data entries, then the data, each data block at a multiple of four.
std::string ResourceSection(const std::map<std::pair<uint16_t, uint16_t>, std::string>& resources) {
    std::map<uint16_t, std::vector<uint16_t>> types;
    for (const auto& [key, data] : resources)
        types[key.first].push_back(key.second);
    size_t directories = 16 + 8 * types.size();
    for (const auto& [type, ids] : types)
        directories += 16 + 8 * ids.size() + ids.size() * (16 + 8);
    const size_t entries = directories;
    size_t dataAt = entries + 16 * resources.size();
    std::string out(dataAt, '\0');
    size_t at = 0, nextDirectory = 16 + 8 * types.size(), nextEntry = entries;
    Put16(out, at + 14, static_cast<uint32_t>(types.size()));
    size_t typeEntry = at + 16;
    for (const auto& [type, ids] : types) {
        const size_t names = nextDirectory;
        nextDirectory += 16 + 8 * ids.size();
        Put32(out, typeEntry, type);
        Put32(out, typeEntry + 4, 0x80000000u | static_cast<uint32_t>(names));
        typeEntry += 8;
        Put16(out, names + 14, static_cast<uint32_t>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i) {
            const size_t languages = nextDirectory;
            nextDirectory += 16 + 8;
            Put32(out, names + 16 + 8 * i, ids[i]);
            Put32(out, names + 16 + 8 * i + 4, 0x80000000u | static_cast<uint32_t>(languages));
            Put16(out, languages + 14, 1);
            Put32(out, languages + 16, 0x409);
            Put32(out, languages + 20, static_cast<uint32_t>(nextEntry));
            const std::string& data = resources.at({type, ids[i]});
            dataAt = (out.size() + 3) & ~size_t{3};
            out.resize(dataAt);
            out += data;
            Put32(out, nextEntry, kSectionRva + static_cast<uint32_t>(dataAt));
            Put32(out, nextEntry + 4, static_cast<uint32_t>(data.size()));
            nextEntry += 16;
        }
    }
    return out;
}

} // namespace

std::string PeLibrary(const std::map<std::pair<uint16_t, uint16_t>, std::string>& resources, uint16_t machine,
                      const FixtureImports& imports) {
    std::string section = ResourceSection(resources);
    const uint32_t resourceSize = static_cast<uint32_t>(section.size());
    // The import descriptors after the resources, a zero one last, then the libraries' names.
    uint32_t importRva = 0;
    if (!imports.libraries.empty()) {
        section.resize((section.size() + 3) & ~size_t{3});
        importRva = kSectionRva + static_cast<uint32_t>(section.size());
        const size_t descriptors = section.size();
        section.resize(descriptors + 20 * (imports.libraries.size() + 1));
        for (size_t i = 0; i < imports.libraries.size(); ++i) {
            Put32(section, descriptors + 20 * i + 12, kSectionRva + static_cast<uint32_t>(section.size()));
            section += imports.libraries[i];
            section += '\0';
        }
        if (imports.pastTheEnd)
            importRva = kSectionRva + 0x100000;
    }
    const uint32_t rawSize = static_cast<uint32_t>((section.size() + 0x1FF) & ~size_t{0x1FF});
    std::string file(kSectionOffset + rawSize, '\0');
    file[0] = 'M', file[1] = 'Z';
    Put32(file, 0x3C, 0x40);
    file.replace(0x40, 4, std::string("PE\0\0", 4));
    const size_t coff = 0x44, optional = coff + 20;
    Put16(file, coff, machine);
    Put16(file, coff + 2, 1);    // one section
    Put16(file, coff + 16, 224); // the PE32 optional header with its sixteen data directories
    Put16(file, coff + 18, 0x2102);
    Put16(file, optional, 0x10B);
    Put32(file, optional + 92, 16);
    Put32(file, optional + 96 + 1 * 8, importRva);
    Put32(file, optional + 96 + 1 * 8 + 4, importRva ? 40 : 0);
    Put32(file, optional + 96 + 2 * 8, kSectionRva);
    Put32(file, optional + 96 + 2 * 8 + 4, resourceSize);
    const size_t header = optional + 224;
    file.replace(header, 6, ".rsrc\0", 6);
    Put32(file, header + 8, static_cast<uint32_t>(section.size()));
    Put32(file, header + 12, kSectionRva);
    Put32(file, header + 16, rawSize);
    Put32(file, header + 20, kSectionOffset);
    file.replace(kSectionOffset, section.size(), section);
    return file;
}

std::string DialogTemplate(const std::vector<FixtureControl>& controls, const FixtureForm& form) {
    std::string out;
    const uint32_t style = 0x80000000u | 0x40 | 0x8 | form.style; // popup, font, modal frame
    const uint32_t count = static_cast<uint32_t>(controls.size()) + form.extraCount;
    if (form.extended) {
        Append16(out, 1);
        Append16(out, 0xFFFF);
        Append32(out, 0); // help id
        Append32(out, 0); // extended style
        Append32(out, style);
    } else {
        Append32(out, style);
        Append32(out, 0);
    }
    Append16(out, count);
    for (int16_t value : {0, 0, 399, 310})
        Append16(out, static_cast<uint16_t>(value));
    Append16(out, 0); // no menu
    Append16(out, 0); // the dialog class
    AppendWide(out, "Setup");
    Append16(out, 8);
    if (form.extended) {
        Append16(out, 400);
        out += '\0';
        out += '\1';
    }
    AppendWide(out, "MS Shell Dlg");
    for (const FixtureControl& control : controls) {
        out.resize((out.size() + 3) & ~size_t{3});
        if (form.extended) {
            Append32(out, 0);
            Append32(out, 0);
            Append32(out, 0x50000000u);
        } else {
            Append32(out, 0x50000000u);
            Append32(out, 0);
        }
        for (int16_t value : {control.x, control.y, control.width, control.height})
            Append16(out, static_cast<uint16_t>(value));
        if (form.extended)
            Append32(out, control.id);
        else
            Append16(out, control.id);
        if (control.className) {
            AppendWide(out, control.className);
        } else {
            Append16(out, 0xFFFF);
            Append16(out, 0x0080); // a button
        }
        AppendWide(out, "Row");
        Append16(out, 0); // no creation data
    }
    return out;
}

std::string SharedDirectoryLibrary(uint32_t count) {
    const uint32_t level = 16 + 8 * count, names = level, languages = 2 * level, entry = languages + 24;
    std::string section(entry + 16 + 64, '\0');
    const auto directory = [&](uint32_t at, uint32_t entries, uint32_t target) {
        Put16(section, at + 14, entries);
        for (uint32_t i = 0; i < entries; ++i) {
            Put32(section, at + 16 + 8 * i, i + 1);
            Put32(section, at + 20 + 8 * i, target);
        }
    };
    directory(0, count, 0x80000000u | names);
    directory(names, count, 0x80000000u | languages);
    directory(languages, 1, entry);
    Put32(section, entry, kSectionRva + entry + 16);
    Put32(section, entry + 4, 64);
    // The resources of PeLibrary's layout, with this section in place of its own.
    std::string file = PeLibrary({});
    const uint32_t rawSize = static_cast<uint32_t>((section.size() + 0x1FF) & ~size_t{0x1FF});
    file.resize(kSectionOffset + rawSize);
    file.replace(kSectionOffset, section.size(), section);
    const size_t optional = 0x44 + 20, header = optional + 224;
    Put32(file, optional + 96 + 2 * 8 + 4, static_cast<uint32_t>(section.size()));
    Put32(file, header + 8, static_cast<uint32_t>(section.size()));
    Put32(file, header + 16, rawSize);
    return file;
}

std::string MenuTemplate() {
    std::string out;
    Append16(out, 0);           // version
    Append16(out, 0);           // items follow the header
    Append16(out, 0x10 | 0x80); // the last (only) top item, a submenu
    AppendWide(out, "FILE");
    Append16(out, 0x80);
    Append16(out, 32776);
    AppendWide(out, "File1");
    return out;
}

std::map<std::pair<uint16_t, uint16_t>, std::string> LanguageResources() {
    std::map<std::pair<uint16_t, uint16_t>, std::string> resources;
    for (uint16_t id : {102, 169, 173, 182, 183, 184})
        resources[{5, id}] = DialogTemplate({{1, 10, 10, 50, 14}});
    resources[{5, 170}] =
        DialogTemplate({{1014, 9, 98, 189, 14}, {1015, 9, 135, 189, 14}, {1028, 3, 221, 208, 16}});
    resources[{4, 178}] = MenuTemplate();
    return resources;
}

std::string LanguageLibrary(const std::vector<std::pair<uint16_t, uint16_t>>& leftOut, uint16_t machine) {
    std::map<std::pair<uint16_t, uint16_t>, std::string> resources = LanguageResources();
    for (const auto& key : leftOut)
        resources.erase(key);
    return PeLibrary(resources, machine);
}
