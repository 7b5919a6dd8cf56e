#include "testsupport/Registry.h"

#include <cstring>
#include <vector>

namespace testsupport {
namespace {

class Key {
  public:
    Key(HKEY root, const std::string& subKey, REGSAM access) {
        if (RegOpenKeyExA(root, subKey.c_str(), 0, access, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    Key(HKEY root, const std::string& subKey) {
        if (RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr) !=
            ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

std::optional<std::vector<BYTE>> readValue(HKEY root, const std::string& subKey, const std::string& name,
                                           DWORD& type) {
    Key key(root, subKey, KEY_QUERY_VALUE);
    if (key.get() == nullptr)
        return std::nullopt;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    return data;
}

bool writeValue(HKEY root, const std::string& subKey, const std::string& name, DWORD type, const void* data,
                DWORD size) {
    Key key(root, subKey);
    return key.get() != nullptr && RegSetValueExA(key.get(), name.c_str(), 0, type,
                                                  static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

} // namespace

bool registryKeyExists(HKEY root, const std::string& subKey) {
    return Key(root, subKey, KEY_READ).get() != nullptr;
}

bool deleteRegistryTree(HKEY root, const std::string& subKey) {
    if (subKey.empty())
        return false; // never the whole root
    const LONG result = RegDeleteTreeA(root, subKey.c_str());
    return (result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND) && !registryKeyExists(root, subKey);
}

std::optional<std::string> readRegistryString(HKEY root, const std::string& subKey, const std::string& name) {
    DWORD type = 0;
    const auto data = readValue(root, subKey, name, type);
    if (!data || (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::string text(data->begin(), data->end());
    // Stored strings need not end in a terminator, and may end in more than one.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

std::optional<DWORD> readRegistryDword(HKEY root, const std::string& subKey, const std::string& name) {
    DWORD type = 0;
    const auto data = readValue(root, subKey, name, type);
    if (!data || type != REG_DWORD || data->size() != sizeof(DWORD))
        return std::nullopt;
    DWORD value = 0;
    memcpy(&value, data->data(), sizeof value);
    return value;
}

bool writeRegistryString(HKEY root, const std::string& subKey, const std::string& name,
                         const std::string& value) {
    return writeValue(root, subKey, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

bool writeRegistryDword(HKEY root, const std::string& subKey, const std::string& name, DWORD value) {
    return writeValue(root, subKey, name, REG_DWORD, &value, sizeof value);
}

} // namespace testsupport
