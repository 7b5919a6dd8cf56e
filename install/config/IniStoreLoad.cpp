// IniStore::Load: the file is read through the platform's private-profile calls, as the disc's INI
// files have always been read, into buffers of the size those calls were always given.
#include "install/config/IniStore.h"

#include "install/config/FileSize.h"

#include <windows.h>

#include <vector>

namespace {

constexpr DWORD kProfileBufferSize = 32767;

} // namespace

bool IniStore::Load(const std::string& path) {
    if (FileSize(path) <= 0)
        return false;
    std::vector<char> names(kProfileBufferSize, '\0');
    // Zeroed first, so a list that the call truncates still ends inside the buffer.
    GetPrivateProfileSectionNamesA(names.data(), kProfileBufferSize, path.c_str());
    std::vector<char> lines(kProfileBufferSize);
    for (const std::string& name : SplitProfileList(names.data(), names.size()))
        AddProfileSection(path, name, lines);
    return true;
}

bool IniStore::LoadSections(const std::string& path, const std::vector<std::string>& names) {
    // The section call finds a section whatever the case of its name, and the first of a repeated
    // name, as Load's calls by the names the file writes do. A missing or empty file gives no
    // section and adds nothing, so the file itself is looked at only when no section came: the
    // detection reads one section of every model's file, and each look costs as much again.
    std::vector<char> lines(kProfileBufferSize);
    bool found = false;
    for (const std::string& name : names)
        found = AddProfileSection(path, name, lines) || found;
    return found || FileSize(path) > 0;
}

bool IniStore::AddProfileSection(const std::string& path, const std::string& name, std::vector<char>& lines) {
    // Zeroed first, so lines that the call truncates still end inside the buffer.
    std::fill(lines.begin(), lines.end(), '\0');
    const DWORD copied =
        GetPrivateProfileSectionA(name.c_str(), lines.data(), kProfileBufferSize, path.c_str());
    AddSectionLines(name, lines.data(), lines.size());
    return copied != 0;
}
