// Small Windows libraries written byte by byte for the checker's tests: a PE32 image with one
// resource section, and extended dialog templates with the controls a test needs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The libraries a fixture imports from; pastTheEnd puts the import table outside the file.
struct FixtureImports {
    std::vector<std::string> libraries;
    bool pastTheEnd = false;
};

// (type, id) -> data, each under the language 0x409.
std::string PeLibrary(const std::map<std::pair<uint16_t, uint16_t>, std::string>& resources,
                      uint16_t machine = 0x14C, const FixtureImports& imports = {});

// A library of count types, each pointing at one directory of count names, each pointing at one
// language with 64 zero bytes: small, and count * count resources to one who lists them all.
std::string SharedDirectoryLibrary(uint32_t count);

struct FixtureControl {
    uint32_t id;
    int16_t x, y, width, height;
    const char* className = nullptr; // a button by its number when none
};
struct FixtureForm {
    bool extended = true;    // DIALOGEX, else DIALOG
    uint32_t style = 0;      // added to the pop-up, font and modal-frame styles
    uint16_t extraCount = 0; // items counted beyond the controls written
};
std::string DialogTemplate(const std::vector<FixtureControl>& controls, const FixtureForm& form = {});

// The documents menu as the resource compiler writes it: one submenu of one item.
std::string MenuTemplate();

// Every template the installer builds its screens from, the selection screen's rows at the
// program's own places (first row at 135, 14 high, space labels at 221).
std::map<std::pair<uint16_t, uint16_t>, std::string> LanguageResources();
// A library of those resources, less the ones named in left out.
std::string LanguageLibrary(const std::vector<std::pair<uint16_t, uint16_t>>& leftOut = {},
                            uint16_t machine = 0x14C);
