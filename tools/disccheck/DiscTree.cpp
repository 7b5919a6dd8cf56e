#include "tools/disccheck/DiscTree.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string UpperAscii(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

} // namespace

DiscTree::DiscTree(const fs::path& root, const std::string& shownRoot)
    : m_root(root), m_shownRoot(shownRoot) {
    while (m_shownRoot.size() > 1 && (m_shownRoot.back() == '/' || m_shownRoot.back() == '\\'))
        m_shownRoot.pop_back();
}

const DiscTree::Listing& DiscTree::ListingOf(const fs::path& folder) const {
    auto known = m_listings.find(folder.string());
    if (known != m_listings.end())
        return known->second;
    Listing& listing = m_listings[folder.string()];
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        listing.byUpperName[UpperAscii(name)].push_back({name, it->is_directory(typeError)});
    }
    return listing;
}

// The entry of each folder whose name matches, the exact name first.
std::optional<DiscTree::Found> DiscTree::Locate(const std::string& discPath) const {
    const auto known = m_located.find(discPath);
    if (known != m_located.end())
        return known->second;
    std::optional<Found> found = Walk(discPath);
    m_located.emplace(discPath, found);
    return found;
}

std::optional<DiscTree::Found> DiscTree::Walk(const std::string& discPath) const {
    Found found{m_root, true};
    std::string part;
    std::istringstream parts(discPath);
    while (std::getline(parts, part, '\\')) {
        std::istringstream slashParts(part);
        std::string name;
        while (std::getline(slashParts, name, '/')) {
            if (name.empty() || name == ".")
                continue;
            if (!found.folder)
                return std::nullopt;
            const Listing& listing = ListingOf(found.path);
            const auto spellings = listing.byUpperName.find(UpperAscii(name));
            if (spellings == listing.byUpperName.end())
                return std::nullopt;
            const Entry* entry = &spellings->second.front();
            for (const Entry& spelling : spellings->second)
                if (spelling.name == name)
                    entry = &spelling;
            found = {found.path / entry->name, entry->folder};
        }
    }
    return found;
}

std::optional<fs::path> DiscTree::Find(const std::string& discPath) const {
    const std::optional<Found> found = Locate(discPath);
    return found ? std::optional<fs::path>(found->path) : std::nullopt;
}

bool DiscTree::IsFile(const std::string& discPath) const {
    const std::optional<Found> found = Locate(discPath);
    return found && !found->folder;
}

bool DiscTree::IsFolder(const std::string& discPath) const {
    const std::optional<Found> found = Locate(discPath);
    return found && found->folder;
}

std::optional<uint64_t> DiscTree::Size(const std::string& discPath) const {
    const std::optional<Found> found = Locate(discPath);
    if (!found || found->folder)
        return std::nullopt;
    std::error_code error;
    const uintmax_t size = fs::file_size(found->path, error);
    return error ? std::nullopt : std::optional<uint64_t>(size);
}

std::optional<std::string> DiscTree::Read(const std::string& discPath, uint64_t limit) const {
    const std::optional<Found> found = Locate(discPath);
    if (!found || found->folder)
        return std::nullopt;
    std::FILE* file = std::fopen(found->path.string().c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    while (content.size() < limit) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, limit - content.size()));
        const size_t got = std::fread(buffer, 1, want, file);
        content.append(buffer, got);
        if (got < want)
            break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? std::nullopt : std::optional<std::string>(std::move(content));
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
