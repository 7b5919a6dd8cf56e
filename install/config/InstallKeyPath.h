// Which registry key an expanded install record names.
#pragma once

#include "install/config/LeadBytes.h"

#include <optional>
#include <string>

enum class RegistryRoot { CurrentUser, LocalMachine };

struct InstallKeyPath {
    RegistryRoot root;
    std::string key; // below the root
};

// The root that the record names (HKEY_CURRENT_USER before HKEY_LOCAL_MACHINE) and the key from
// the backslash after it up to the next comma. Nothing when the record names no root, or no key
// below it (a record naming only a root must not test or create the root itself).
std::optional<InstallKeyPath> FindInstallKeyPath(const std::string& record, const LeadByteTable& lead);
