#include "install/app/tests/InstallerTempFolder.h"

#include "install/app/InstallLog.h"

#include <windows.h>

#include <cstdio>

InstallerTempFolder::InstallerTempFolder() {
    for (const char* name : {"TMP", "TEMP"}) {
        char value[MAX_PATH] = {};
        GetEnvironmentVariableA(name, value, sizeof value);
        m_saved.emplace_back(name, value);
        SetEnvironmentVariableA(name, m_folder.Path().c_str());
    }
}

InstallerTempFolder::~InstallerTempFolder() {
    for (const auto& [name, value] : m_saved)
        SetEnvironmentVariableA(name.c_str(), value.c_str());
}

std::string InstallerTempFolder::Log() const {
    return m_folder.Path() + kInstallLogName;
}

std::string InstallerTempFolder::LogText() const {
    std::string text;
    if (FILE* file = std::fopen(Log().c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}
