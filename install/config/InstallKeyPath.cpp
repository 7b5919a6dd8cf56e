#include "install/config/InstallKeyPath.h"

#include "install/config/MultiByteText.h"

std::optional<InstallKeyPath> FindInstallKeyPath(const std::string& record, const LeadByteTable& lead) {
    RegistryRoot root = RegistryRoot::CurrentUser;
    size_t start = FindInText(record, "HKEY_CURRENT_USER", 0, lead);
    if (start == std::string::npos) {
        root = RegistryRoot::LocalMachine;
        start = FindInText(record, "HKEY_LOCAL_MACHINE", 0, lead);
    }
    if (start == std::string::npos)
        return std::nullopt;
    size_t comma = FindInText(record, ',', start, lead);
    std::string path = record.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t backslash = FindInText(path, '\\', 0, lead);
    if (backslash == std::string::npos || backslash + 1 == path.size())
        return std::nullopt;
    return InstallKeyPath{root, path.substr(backslash + 1)};
}
