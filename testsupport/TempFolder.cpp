#include "testsupport/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static unsigned counter = 0;
    for (;;) {
        char name[64];
        std::snprintf(name, sizeof name, "test-%lu-%u\\", GetCurrentProcessId(), ++counter);
        m_path = std::string(temp) + name;
        if (CreateDirectoryA(m_path.c_str(), nullptr))
            return;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + m_path);
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::Write(const std::string& relativePath, const std::string& content) const {
    return Write(relativePath, std::vector<uint8_t>(content.begin(), content.end()));
}

std::string TempFolder::Write(const std::string& relativePath, const std::vector<uint8_t>& content) const {
    const std::string path = m_path + relativePath;
    for (size_t slash = path.find('\\', m_path.size()); slash != std::string::npos;
         slash = path.find('\\', slash + 1))
        CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

} // namespace testsupport
