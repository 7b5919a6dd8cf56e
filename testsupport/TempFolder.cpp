#include "testsupport/TempFolder.h"

#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

// Both trees are walked with the same loop: every entry below folder except "." and "..".
template <class Visit> bool ForEachEntry(const std::string& folder, Visit visit) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            ok = visit(name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) && ok;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return ok;
}

std::string WithoutTrailingBackslash(std::string path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

} // namespace

bool removeFolderTree(const std::string& path) {
    const std::string folder = WithoutTrailingBackslash(path);
    ForEachEntry(folder, [&](const std::string& name, bool isFolder) {
        const std::string entry = folder + "\\" + name;
        if (isFolder)
            return removeFolderTree(entry);
        SetFileAttributesA(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
        return DeleteFileA(entry.c_str()) != 0;
    });
    return RemoveDirectoryA(folder.c_str()) || GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool copyFolderTree(const std::string& fromPath, const std::string& toPath) {
    const std::string from = WithoutTrailingBackslash(fromPath), to = WithoutTrailingBackslash(toPath);
    CreateDirectoryA(to.c_str(), nullptr);
    return ForEachEntry(from, [&](const std::string& name, bool isFolder) {
        const std::string source = from + "\\" + name, target = to + "\\" + name;
        return isFolder ? copyFolderTree(source, target)
                        : CopyFileA(source.c_str(), target.c_str(), FALSE) != 0;
    });
}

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
    removeFolderTree(m_path);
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
