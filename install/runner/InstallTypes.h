// The install types: the number the screens and switches use, the Language.ini section of its list
// and the name /type gives it.
#pragma once

#include <string>

enum InstallTypeNumber { kStandardInstall = 1, kCustomInstall = 2, kCompactInstall = 3 };

struct InstallTypeInfo {
    int number;
    const char* section; // "STANDARD"
    const char* name;    // "standard"
};

// Null for a number that is no install type.
const InstallTypeInfo* InstallTypeOf(int number);
// The type /type names, its name in any case; null when there is none of that name.
const InstallTypeInfo* InstallTypeNamed(const std::string& name);
