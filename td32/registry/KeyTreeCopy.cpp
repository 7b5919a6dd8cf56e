#include "td32/registry/KeyTreeCopy.h"

#include <vector>

namespace {

// Room for the usual names; longer ones grow the buffer, so no name ends the enumeration early.
const size_t InitialNameLength = 300;
// Far above the registry's own name limits; only a broken enumeration gets there.
const size_t LongestNameLength = 1 << 20;

class OpenKey {
  public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    HKEY* Receive() { return &key_; }
    HKEY Get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// Name of the value or sub-key at `index`; returns the enumeration's error code.
template <typename Enumerate> LONG NameAt(Enumerate enumerate, DWORD index, std::vector<char>& name) {
    for (;;) {
        DWORD length = static_cast<DWORD>(name.size());
        LONG status = enumerate(index, name.data(), &length);
        if (status != ERROR_MORE_DATA || name.size() >= LongestNameLength) {
            return status;
        }
        name.resize(name.size() * 2);
    }
}

void CopyValue(HKEY source, HKEY destination, const char* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(source, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return;
    }
    std::vector<BYTE> data(size + 1, 0);
    DWORD read = size;
    if (RegQueryValueExA(source, name, nullptr, &type, data.data(), &read) == ERROR_SUCCESS) {
        RegSetValueExA(destination, name, 0, type, data.data(), read);
    }
}

// The index range comes from the key's counts, so one entry that cannot be enumerated is skipped
// alone instead of ending the enumeration. A value that cannot be copied does not fail the copy:
// a user who cannot copy every value of the scanner's key still gets a copy to work on.
void CopyValues(HKEY source, HKEY destination, DWORD count) {
    std::vector<char> name(InitialNameLength);
    for (DWORD index = 0; index < count; ++index) {
        LONG status = NameAt(
            [source](DWORD i, char* buffer, DWORD* length) {
                return RegEnumValueA(source, i, buffer, length, nullptr, nullptr, nullptr, nullptr);
            },
            index, name);
        if (status == ERROR_SUCCESS) {
            CopyValue(source, destination, name.data());
        }
    }
}

bool CopySubKeys(HKEY source, HKEY destination, DWORD count) {
    // The names are taken first, so keys created under the destination cannot disturb the
    // enumeration when source and destination overlap.
    std::vector<std::vector<char>> names;
    bool complete = true;
    std::vector<char> name(InitialNameLength);
    for (DWORD index = 0; index < count; ++index) {
        LONG status = NameAt(
            [source](DWORD i, char* buffer, DWORD* length) {
                return RegEnumKeyExA(source, i, buffer, length, nullptr, nullptr, nullptr, nullptr);
            },
            index, name);
        if (status == ERROR_SUCCESS) {
            names.push_back(name);
        } else {
            complete = false;
        }
    }
    for (const std::vector<char>& subKey : names) {
        if (!CopyKeyTree(source, subKey.data(), destination, subKey.data())) {
            complete = false;
        }
    }
    return complete;
}

} // namespace

bool CopyKeyTree(HKEY sourceRoot, const char* sourcePath, HKEY destinationRoot, const char* destinationPath) {
    OpenKey source;
    if (RegOpenKeyExA(sourceRoot, sourcePath, 0, KEY_READ, source.Receive()) != ERROR_SUCCESS) {
        return false;
    }
    OpenKey destination;
    if (RegCreateKeyExA(destinationRoot, destinationPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, destination.Receive(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    DWORD subKeyCount = 0;
    DWORD valueCount = 0;
    if (RegQueryInfoKeyA(source.Get(), nullptr, nullptr, nullptr, &subKeyCount, nullptr, nullptr, &valueCount,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    CopyValues(source.Get(), destination.Get(), valueCount);
    return CopySubKeys(source.Get(), destination.Get(), subKeyCount);
}
