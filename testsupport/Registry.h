#pragma once
// Registry fixtures and checks for tests: each test works under keys of its own and removes them.

#include <windows.h>

#include <optional>
#include <string>

namespace testsupport {

bool registryKeyExists(HKEY root, const std::string& subKey);
// Removes the key with all its subkeys and values; true when it is gone (also when it never existed).
bool deleteRegistryTree(HKEY root, const std::string& subKey);

// REG_SZ / REG_EXPAND_SZ (unexpanded) and REG_DWORD values; nullopt when missing or of another type.
std::optional<std::string> readRegistryString(HKEY root, const std::string& subKey, const std::string& name);
std::optional<DWORD> readRegistryDword(HKEY root, const std::string& subKey, const std::string& name);

// Create the key as needed.
bool writeRegistryString(HKEY root, const std::string& subKey, const std::string& name,
                         const std::string& value);
bool writeRegistryDword(HKEY root, const std::string& subKey, const std::string& name, DWORD value);

} // namespace testsupport
