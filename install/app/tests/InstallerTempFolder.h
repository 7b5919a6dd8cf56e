// The installer's temporary folder, where it writes its log: a folder of the test's own for as long
// as the object lives (the installers the test starts inherit it).
#pragma once

#include "testsupport/TempFolder.h"

#include <string>
#include <utility>
#include <vector>

class InstallerTempFolder {
  public:
    InstallerTempFolder();
    ~InstallerTempFolder();
    InstallerTempFolder(const InstallerTempFolder&) = delete;
    InstallerTempFolder& operator=(const InstallerTempFolder&) = delete;

    // The installer's log in it, and what the log holds so far (empty while there is none).
    std::string Log() const;
    std::string LogText() const;

  private:
    testsupport::TempFolder m_folder;
    std::vector<std::pair<std::string, std::string>> m_saved; // TMP and TEMP as they were
};
