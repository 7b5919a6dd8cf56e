#include "install/screens/FolderPath.h"

#include "install/config/MultiByteText.h"

std::string InstallPathFromChoice(const std::string& chosen, bool namesFile, const LeadByteTable& lead) {
    if (!namesFile) {
        const size_t last = LastCharStart(chosen, 0, chosen.size(), lead);
        if (last < chosen.size() && chosen.compare(last, std::string::npos, "\\") == 0)
            return chosen.substr(0, last);
        return chosen;
    }
    size_t slash = std::string::npos;
    for (size_t at = FindInText(chosen, '\\', 0, lead); at != std::string::npos;
         at = FindInText(chosen, '\\', at + 1, lead))
        slash = at;
    return slash == std::string::npos ? chosen : chosen.substr(0, slash);
}
