// Recognising a registry reference: digit, comma, sub-key path, comma, value name
// (for example 4,SOFTWARE\Vendor\App,Path).
#pragma once

#include <cstddef>

const size_t RegistryReferenceCapacity = 260;

struct RegistryReferenceParts {
    int root = 0; // 1 classes root, 2 current config, 3 current user, 4 local machine, 5 users
    const char* subKey = nullptr;    // points into `work`
    const char* valueName = nullptr; // empty: the key's default value
    char work[RegistryReferenceCapacity] = {};
};

// True when `text` is a registry reference: a first character from 1 to 5 and exactly three comma
// tokens. A text that does not fit the 260-byte work buffer is no reference.
bool ParseRegistryReference(const char* text, RegistryReferenceParts& parts);
