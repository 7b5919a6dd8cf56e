#include "install/app/LogEvents.h"

#include "install/config/InstallKeyPath.h"

std::string InstalledCheckEvent(const std::string& name, const std::string& expandedRecord,
                                bool demandsInstalled, int result, const LeadByteTable& lead) {
    const std::optional<InstallKeyPath> key = FindInstallKeyPath(expandedRecord, lead);
    std::string event = "installed check " + name + ": ";
    if (!key)
        return event + "the record names no registry key: not installed";
    event += std::string(key->root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE\\"
                                                                 : "HKEY_CURRENT_USER\\") +
             key->key;
    if (result == 0)
        return event + (demandsInstalled ? " with INSTALLED: installed" : ": installed");
    if (result == 10)
        return event + " exists without a non-zero INSTALLED value: not installed";
    return event + " cannot be opened (error " + std::to_string(result) + "): not installed";
}

std::string RunStartEvent(const std::string& name, const std::string& file, const std::string& parameters,
                          int runMode) {
    const char* wait = runMode == 0   ? "wait for the completion message"
                       : runMode == 1 ? "wait for its process to end"
                                      : "not started";
    return "run " + name + ": \"" + file + "\"" + (parameters.empty() ? "" : " " + parameters) +
           ", run mode " + std::to_string(runMode) + " (" + wait + ")";
}
