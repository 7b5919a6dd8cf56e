// A folder of its own under the system's temporary folder for one test's files, removed with them.
#pragma once

#include "tools/assetgen/AssetWriters.h"

#include <windows.h>

#include <string>
#include <vector>

class TempFolder {
  public:
    TempFolder() {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        for (unsigned n = GetCurrentProcessId() * 1000u + GetTickCount() % 1000u;; ++n) {
            m_path = std::string(base) + "controls" + std::to_string(n) + "\\";
            if (CreateDirectoryA(m_path.c_str(), nullptr))
                break;
        }
    }
    ~TempFolder() { Remove(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // With its trailing backslash.
    const std::string& Path() const { return m_path; }

    // Writes the file below the folder (creating a sub-folder "a\" when the name starts with one)
    // and returns its full path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const size_t slash = name.rfind('\\');
        if (slash != std::string::npos)
            CreateDirectoryA((m_path + name.substr(0, slash)).c_str(), nullptr);
        assetgen::WriteBinaryFile(m_path + name, bytes);
        return m_path + name;
    }
    std::string Write(const std::string& name, const std::string& text) const {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

  private:
    static void Remove(const std::string& folder) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name == "." || name == "..")
                    continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(folder + name + "\\");
                else
                    DeleteFileA((folder + name).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string m_path;
};
