// The resources of a Windows library read from its bytes: the PE headers, the section that holds
// the resource directory, and only the directory entries that a lookup by number walks, each
// offset checked against the file. Nothing is copied: what is found is a view into the file, so a
// small library whose directories all point at one another costs no more than its size.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class PeVerdict {
    Read,
    NotPe,           // no "MZ" and "PE" headers where they belong
    NotThirtyTwoBit, // a library for another processor than the 32-bit installer's
    BrokenResources, // the resource directory or an entry of it lies outside the file
};

constexpr uint16_t kResourceMenu = 4;
constexpr uint16_t kResourceDialog = 5;

class PeResources {
  public:
    // Reads the headers; the file must outlive the object and the views it gives.
    explicit PeResources(std::string_view file);

    PeVerdict Verdict() const { return m_verdict; }
    // The numbered resources wanted (type -> ids), each by the data of its first language; every
    // directory on their way is walked once. A lookup that meets an entry outside the file sets
    // the verdict to BrokenResources.
    using Wanted = std::map<uint16_t, std::vector<uint16_t>>;
    using Found = std::map<std::pair<uint16_t, uint16_t>, std::string_view>;
    Found Find(const Wanted& wanted);
    // The libraries the import table names; nothing when the table runs past the end of the file.
    std::optional<std::vector<std::string>> ImportedLibraries() const;

  private:
    struct Section {
        uint32_t virtualAddress = 0, rawSize = 0, rawOffset = 0;
    };
    bool FileOffset(uint32_t rva, uint32_t length, uint64_t& offset) const;

    std::string_view m_file;
    PeVerdict m_verdict = PeVerdict::NotPe;
    std::vector<Section> m_sections;
    uint64_t m_resources = 0; // file offset of the resource directory
    uint32_t m_resourceSize = 0;
    uint32_t m_importRva = 0, m_importSize = 0;
};

// Where a dialog template puts one of its controls, in dialog units.
struct DialogItemRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct DialogControl {
    uint32_t id = 0;
    DialogItemRect rect;
    uint16_t classOrdinal = 0; // a predefined class by number; 0 when it is named
    std::u16string className;
};

// A dialog template as the dialog manager reads it, in either form the resource compiler writes
// (DIALOG and DIALOGEX).
struct DialogTemplate {
    std::string problem; // why the dialog manager cannot read it; empty when it can
    uint32_t style = 0;
    std::u16string className; // the dialog's own window class; empty for the system's
    std::vector<DialogControl> controls;
};
DialogTemplate ReadDialogTemplate(std::string_view data);

// Why a menu template cannot be loaded; empty when it can. firstIsPopup tells whether its first
// item opens a submenu.
std::string MenuTemplateProblem(std::string_view data, bool& firstIsPopup);
