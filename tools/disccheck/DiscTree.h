// The files of a disc folder as the installer finds them on Windows: names compared without regard
// to case, backslashes as separators, and each file named for the author by its place on the disc.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class DiscTree {
  public:
    explicit DiscTree(const std::filesystem::path& root, const std::string& shownRoot);

    // The file or folder at the disc path ("Driver\SD3200\Setup.exe"), when there is one.
    std::optional<std::filesystem::path> Find(const std::string& discPath) const;
    bool IsFile(const std::string& discPath) const;
    bool IsFolder(const std::string& discPath) const;
    // The whole file; nothing when it is missing or cannot be read.
    std::optional<std::string> Read(const std::string& discPath) const;

    // How a finding names the disc path: the folder as given, then the path with "/".
    std::string Shown(const std::string& discPath) const;

  private:
    std::filesystem::path m_root;
    std::string m_shownRoot;
};

// The parts joined with a backslash, as the installer joins its folders and file names.
std::string DiscPath(const std::string& folder, const std::string& name);
