#include "install/runner/InstallTypes.h"

#include <cctype>

namespace {

const InstallTypeInfo kTypes[] = {
    {kStandardInstall, "STANDARD", "standard"},
    {kCustomInstall, "CUSTOM", "custom"},
    {kCompactInstall, "COMPACT", "compact"},
};

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

} // namespace

const InstallTypeInfo* InstallTypeOf(int number) {
    for (const InstallTypeInfo& type : kTypes)
        if (type.number == number)
            return &type;
    return nullptr;
}

const InstallTypeInfo* InstallTypeNamed(const std::string& name) {
    for (const InstallTypeInfo& type : kTypes)
        if (SameIgnoringCase(name, type.name))
            return &type;
    return nullptr;
}
