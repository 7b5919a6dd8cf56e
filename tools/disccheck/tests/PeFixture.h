// Small Windows libraries written byte by byte for the checker's tests: a PE32 image with one
// resource section, and extended dialog templates with the controls a test needs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// (type, id) -> data, each under the language 0x409.
std::string PeLibrary(const std::map<std::pair<uint16_t, uint16_t>, std::string>& resources,
                      uint16_t machine = 0x14C);

struct FixtureControl {
    uint32_t id;
    int16_t x, y, width, height;
};
std::string DialogTemplate(const std::vector<FixtureControl>& controls);

// A library with every template the installer builds its screens from, the selection screen's
// rows at the program's own places (first row at 135, 14 high, space labels at 221), less the
// resources named in left out.
std::string LanguageLibrary(const std::vector<std::pair<uint16_t, uint16_t>>& leftOut = {},
                            uint16_t machine = 0x14C);
