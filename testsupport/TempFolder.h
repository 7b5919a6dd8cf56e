// Folders for a test's files: a fresh one under the temporary folder that goes with everything in
// it when the test ends, and copying or removing a whole folder tree.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Removes the folder with everything below it; true when it is gone (also when it never existed).
bool removeFolderTree(const std::string& folder);
// Copies every file and folder below from into to (created as needed); true when all were copied.
bool copyFolderTree(const std::string& from, const std::string& to);

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing backslash.
    const std::string& Path() const { return m_path; }
    // Writes a file below the folder (creating sub-folders) and returns its full path.
    std::string Write(const std::string& relativePath, const std::string& content) const;
    std::string Write(const std::string& relativePath, const std::vector<uint8_t>& content) const;

  private:
    std::string m_path;
};

} // namespace testsupport
