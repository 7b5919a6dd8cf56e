#include "tools/disccheck/DiscTree.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The entry of the folder whose name matches, the exact name first.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    const fs::path exact = folder / name;
    if (fs::exists(exact, error))
        return exact;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (SameNameIgnoringCase(it->path().filename().string(), name))
            return it->path();
    return std::nullopt;
}

} // namespace

DiscTree::DiscTree(const fs::path& root, const std::string& shownRoot)
    : m_root(root), m_shownRoot(shownRoot) {
    while (m_shownRoot.size() > 1 && (m_shownRoot.back() == '/' || m_shownRoot.back() == '\\'))
        m_shownRoot.pop_back();
}

std::optional<fs::path> DiscTree::Find(const std::string& discPath) const {
    fs::path found = m_root;
    std::string part;
    std::istringstream parts(discPath);
    while (std::getline(parts, part, '\\')) {
        std::istringstream slashParts(part);
        std::string name;
        while (std::getline(slashParts, name, '/')) {
            if (name.empty() || name == ".")
                continue;
            std::optional<fs::path> entry = FindEntry(found, name);
            if (!entry)
                return std::nullopt;
            found = *entry;
        }
    }
    return found;
}

bool DiscTree::IsFile(const std::string& discPath) const {
    std::error_code error;
    const std::optional<fs::path> path = Find(discPath);
    return path && fs::is_regular_file(*path, error);
}

bool DiscTree::IsFolder(const std::string& discPath) const {
    std::error_code error;
    const std::optional<fs::path> path = Find(discPath);
    return path && fs::is_directory(*path, error);
}

std::optional<std::string> DiscTree::Read(const std::string& discPath) const {
    if (!IsFile(discPath))
        return std::nullopt;
    std::ifstream file(*Find(discPath), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string DiscTree::Shown(const std::string& discPath) const {
    // The separator of the folder as the author wrote it: Z:\disc\SD3200\AP.INI on Windows.
    const bool backslashes =
        m_shownRoot.find('\\') != std::string::npos && m_shownRoot.find('/') == std::string::npos;
    const char separator = backslashes ? '\\' : '/';
    std::string shown = discPath;
    for (char& c : shown)
        if (c == '\\' || c == '/')
            c = separator;
    while (!shown.empty() && shown.front() == separator)
        shown.erase(0, 1);
    return shown.empty() ? m_shownRoot : m_shownRoot + separator + shown;
}

std::string DiscPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}
