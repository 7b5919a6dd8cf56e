// A store as one text, section by section in its order, so that two stores compare with one message
// that shows where they differ.
#pragma once

#include "install/config/IniStore.h"

#include <string>

inline std::string StoreDump(const IniStore& store) {
    std::string dump;
    for (const auto& [section, keys] : store.Sections()) {
        dump += "[" + section + "]\n";
        for (const auto& [key, value] : keys)
            dump += key + "=" + value + "\n";
    }
    return dump;
}
