// A fresh folder under the temporary folder for a test's files, removed with everything in it when
// the test ends.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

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
