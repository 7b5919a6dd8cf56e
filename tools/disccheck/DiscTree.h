// The files of a disc folder as the installer finds them on Windows: a path's text read in its code
// page and compared with the names on the disc as the file system compares them (without regard
// to case), backslashes as separators, ".." resolved before the disc is looked at, and each file
// named for the author by its place on the disc. Each folder is listed once per run, however many
// times its files are looked up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

class DiscTree {
  public:
    explicit DiscTree(const std::filesystem::path& root, const std::string& shownRoot);

    // The code page of a path written in a file that is not read in a language's code page.
    static constexpr int kWesternCodePage = 1252;

    // The file or folder at the disc path ("Driver\SD3200\Setup.exe", text in the code page),
    // when there is one; a path that ".." takes above the disc's root is not on the disc.
    std::optional<std::filesystem::path> Find(const std::string& discPath,
                                              int codePage = kWesternCodePage) const;
    bool IsFile(const std::string& discPath, int codePage = kWesternCodePage) const;
    bool IsFolder(const std::string& discPath, int codePage = kWesternCodePage) const;
    // The file's length in bytes; nothing when it is not a file.
    std::optional<uint64_t> Size(const std::string& discPath, int codePage = kWesternCodePage) const;
    // The whole file, or its first limit bytes; nothing when it is missing or cannot be read.
    std::optional<std::string> Read(const std::string& discPath, uint64_t limit = UINT64_MAX,
                                    int codePage = kWesternCodePage) const;

    // How a finding names the disc path: the folder as given, then the path with "/".
    std::string Shown(const std::string& discPath) const;

  private:
    struct Entry {
        std::filesystem::path name;
        std::u16string text; // the name as UTF-16
        bool folder = false;
    };
    struct Listing {
        std::map<std::u16string, std::vector<Entry>> byUpperName; // every spelling of a name
    };
    struct Found {
        std::filesystem::path path;
        bool folder = false;
    };
    // Walk, once per disc path and code page.
    std::optional<Found> Locate(const std::string& discPath, int codePage) const;
    std::optional<Found> Walk(const std::string& discPath, int codePage) const;
    const Listing& ListingOf(const std::filesystem::path& folder) const;

    std::filesystem::path m_root;
    std::string m_shownRoot;
    mutable std::map<std::filesystem::path::string_type, Listing> m_listings; // folder -> its entries
    mutable std::map<std::pair<std::string, int>, std::optional<Found>> m_located;
};

// The parts joined with a backslash, as the installer joins its folders and file names.
std::string DiscPath(const std::string& folder, const std::string& name);
