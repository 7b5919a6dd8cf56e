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
    std::vector<char> lines(kProfileBufferSize, '\0');
    // Both buffers are zeroed first, so a list that the call truncates still ends inside them.
    GetPrivateProfileSectionNamesA(names.data(), kProfileBufferSize, path.c_str());
    for (const std::string& name : SplitProfileList(names.data(), names.size())) {
        std::fill(lines.begin(), lines.end(), '\0');
        GetPrivateProfileSectionA(name.c_str(), lines.data(), kProfileBufferSize, path.c_str());
        AddSectionLines(name, lines.data(), lines.size());
    }
    return true;
}
