// The resources of a Windows library read from its bytes: the PE headers, the section that holds
// the resource directory, and the directory's three levels (type, name, language), each offset
// checked against the file. Only numbered types and names are kept, which is all a language
// library is looked up by.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

enum class PeVerdict {
    Read,
    NotPe,           // no "MZ" and "PE" headers where they belong
    NotThirtyTwoBit, // a library for another processor than the 32-bit installer's
    BrokenResources, // the resource directory or an entry of it lies outside the file
};

constexpr uint16_t kResourceMenu = 4;
constexpr uint16_t kResourceDialog = 5;

struct PeResources {
    PeVerdict verdict = PeVerdict::NotPe;
    // (type, id) -> the data of its first language
    std::map<std::pair<uint16_t, uint16_t>, std::string> items;

    const std::string* Find(uint16_t type, uint16_t id) const;
};

PeResources ReadPeResources(const std::string& file);

// Where a dialog template puts one of its controls, in dialog units.
struct DialogItemRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The controls of an extended dialog template (the form the resource compiler writes for DIALOGEX)
// by id; empty when the template cannot be read.
std::map<uint32_t, DialogItemRect> DialogItems(const std::string& dialogTemplate);
