// A registry key of the test's own under HKCU or HKLM, deleted with everything below it at the end.
#pragma once

#include <windows.h>

#include <string>

class ScratchKey {
  public:
    ScratchKey(HKEY root, const char* purpose) : root_(root) {
        path_ = std::string(Parent) + "\\" + purpose + "-" + std::to_string(GetCurrentProcessId());
        RegDeleteTreeA(root_, path_.c_str());
        RegCreateKeyExA(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    }
    ~ScratchKey() {
        RegCloseKey(key_);
        RegDeleteTreeA(root_, path_.c_str());
        // The common parent goes with its last test key; while other tests hold keys it stays.
        RegDeleteKeyA(root_, Parent);
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY key() const { return key_; }
    HKEY root() const { return root_; }
    const std::string& path() const { return path_; }

    void Set(const char* name, DWORD type, const void* data, DWORD size) const {
        RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size);
    }
    void SetText(const char* name, const std::string& text) const {
        Set(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }

  private:
    static constexpr const char* Parent = "Software\\Td32Tests";
    HKEY root_;
    std::string path_;
    HKEY key_ = nullptr;
};
