// The files of a disc folder as the installer finds them on Windows: names compared without regard
// to case, backslashes as separators, and each file named for the author by its place on the disc.
// Each folder is listed once per run, however many times its files are looked up.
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

    // The file or folder at the disc path ("Driver\SD3200\Setup.exe"), when there is one.
    std::optional<std::filesystem::path> Find(const std::string& discPath) const;
    bool IsFile(const std::string& discPath) const;
    bool IsFolder(const std::string& discPath) const;
    // The file's length in bytes; nothing when it is not a file.
    std::optional<uint64_t> Size(const std::string& discPath) const;
    // The whole file, or its first limit bytes; nothing when it is missing or cannot be read.
    std::optional<std::string> Read(const std::string& discPath, uint64_t limit = UINT64_MAX) const;

    // How a finding names the disc path: the folder as given, then the path with "/".
    std::string Shown(const std::string& discPath) const;

  private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    struct Listing {
        std::map<std::string, std::vector<Entry>> byUpperName; // every spelling of a name
    };
    struct Found {
        std::filesystem::path path;
        bool folder = false;
    };
    std::optional<Found> Locate(const std::string& discPath) const; // Walk, once per disc path
    std::optional<Found> Walk(const std::string& discPath) const;
    const Listing& ListingOf(const std::filesystem::path& folder) const;

    std::filesystem::path m_root;
    std::string m_shownRoot;
    mutable std::map<std::string, Listing> m_listings;             // folder -> its entries
    mutable std::map<std::string, std::optional<Found>> m_located; // disc path -> what it names
};

// The parts joined with a backslash, as the installer joins its folders and file names.
std::string DiscPath(const std::string& folder, const std::string& name);
