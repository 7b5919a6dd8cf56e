// A registry key of the test's own under HKCU or HKLM "Software\ScannerDiscTests", deleted with
// everything below it at the end of the test.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

class TestRegistryKey {
  public:
    TestRegistryKey(HKEY root, const char* name) : m_root(root) {
        char path[128];
        std::snprintf(path, sizeof path, "Software\\ScannerDiscTests\\%s-%lu", name, GetCurrentProcessId());
        m_path = path;
        RegDeleteTreeA(m_root, m_path.c_str());
    }
    ~TestRegistryKey() {
        RegDeleteTreeA(m_root, m_path.c_str());
        RegDeleteKeyA(m_root, "Software\\ScannerDiscTests"); // only when no other test's key is left
    }
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    // The key's path below its root.
    const std::string& Path() const { return m_path; }
    bool Exists(const std::string& below = "") const {
        HKEY key;
        if (RegOpenKeyExA(m_root, (m_path + below).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }
    void SetDword(const char* name, DWORD value) const {
        RegSetKeyValueA(m_root, m_path.c_str(), name, REG_DWORD, &value, sizeof value);
    }

  private:
    HKEY m_root;
    std::string m_path;
};
