#include "tools/disccheck/DiscTree.h"

#include "tools/disccheck/CodePage.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A name on the disc as UTF-16: the file system's own units on Windows, UTF-8 natively.
std::u16string NameText(const fs::path& name) {
#ifdef _WIN32
    const std::wstring wide = name.wstring();
    return std::u16string(wide.begin(), wide.end());
#else
    return CodePageToUtf16(name.string(), kUtf8CodePage);
#endif
}

// The names of the path, "." left out and ".." taking off the name before it, as Windows resolves
// a path before it opens it; nothing when ".." would go above the start. The path is split as
// UTF-16, where no trail byte of a double-byte character is taken for a backslash.
std::optional<std::vector<std::u16string>> ResolvedNames(const std::u16string& path) {
    std::vector<std::u16string> names;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find_first_of(u"\\/", begin);
        if (end == std::u16string::npos)
            end = path.size();
        std::u16string name = path.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty() || name == u".")
            continue;
        if (name != u"..") {
            names.push_back(std::move(name));
            continue;
        }
        if (names.empty())
            return std::nullopt;
        names.pop_back();
    }
    return names;
}

} // namespace

DiscTree::DiscTree(const fs::path& root, const std::string& shownRoot)
    : m_root(root), m_shownRoot(shownRoot) {
    while (m_shownRoot.size() > 1 && (m_shownRoot.back() == '/' || m_shownRoot.back() == '\\'))
        m_shownRoot.pop_back();
}

const DiscTree::Listing& DiscTree::ListingOf(const fs::path& folder) const {
    auto known = m_listings.find(folder.native());
    if (known != m_listings.end())
        return known->second;
    Listing& listing = m_listings[folder.native()];
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const fs::path name = it->path().filename();
        std::u16string text = NameText(name);
        listing.byUpperName[FileSystemUpperCase(text)].push_back(
            {name, std::move(text), it->is_directory(typeError)});
    }
    return listing;
}

// The entry of each folder whose name matches, the exact name first.
std::optional<DiscTree::Found> DiscTree::Locate(const std::string& discPath, int codePage) const {
    const auto known = m_located.find({discPath, codePage});
    if (known != m_located.end())
        return known->second;
    std::optional<Found> found = Walk(discPath, codePage);
    m_located.emplace(std::make_pair(discPath, codePage), found);
    return found;
}

std::optional<DiscTree::Found> DiscTree::Walk(const std::string& discPath, int codePage) const {
    const std::optional<std::vector<std::u16string>> names =
        ResolvedNames(CodePageToUtf16(discPath, codePage));
    if (!names)
        return std::nullopt;
    Found found{m_root, true};
    for (const std::u16string& text : *names) {
        if (!found.folder)
            return std::nullopt;
        const Listing& listing = ListingOf(found.path);
        const auto spellings = listing.byUpperName.find(FileSystemUpperCase(text));
        if (spellings == listing.byUpperName.end())
            return std::nullopt;
        const Entry* entry = &spellings->second.front();
        for (const Entry& spelling : spellings->second)
            if (spelling.text == text)
                entry = &spelling;
        found = {found.path / entry->name, entry->folder};
    }
    return found;
}

std::optional<fs::path> DiscTree::Find(const std::string& discPath, int codePage) const {
    const std::optional<Found> found = Locate(discPath, codePage);
    return found ? std::optional<fs::path>(found->path) : std::nullopt;
}

bool DiscTree::IsFile(const std::string& discPath, int codePage) const {
    const std::optional<Found> found = Locate(discPath, codePage);
    return found && !found->folder;
}

bool DiscTree::IsFolder(const std::string& discPath, int codePage) const {
    const std::optional<Found> found = Locate(discPath, codePage);
    return found && found->folder;
}

std::optional<uint64_t> DiscTree::Size(const std::string& discPath, int codePage) const {
    const std::optional<Found> found = Locate(discPath, codePage);
    if (!found || found->folder)
        return std::nullopt;
    std::error_code error;
    const uintmax_t size = fs::file_size(found->path, error);
    return error ? std::nullopt : std::optional<uint64_t>(size);
}

std::optional<std::string> DiscTree::Read(const std::string& discPath, uint64_t limit, int codePage) const {
    const std::optional<Found> found = Locate(discPath, codePage);
    if (!found || found->folder)
        return std::nullopt;
#ifdef _WIN32
    std::FILE* file = _wfopen(found->path.wstring().c_str(), L"rb");
#else
    std::FILE* file = std::fopen(found->path.string().c_str(), "rb");
#endif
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
