// Keys that another text of the disc names (the names of an OPTION list, and the /apps switch that
// picks among them), found as Windows' profile calls find a key: without regard to case. The stores
// keep their keys upper-cased in ASCII only, so that their order stays the code page's; beyond ASCII
// (é and É of code page 1252, the Cyrillic of 1251, the full-width letters of the double-byte pages)
// both sides are folded by the platform: the text in UTF-16, each character by the system's
// upper-case table, as CompareStringOrdinal ignores case.
#pragma once

#include "install/config/IniStore.h"
#include "install/config/LeadBytes.h"

#include <functional>
#include <string>

// A code-page text in its folded form; an empty fold folds the ASCII letters only.
using CaseFold = std::function<std::u16string(const std::string& text)>;

bool SameName(const std::string& a, const std::string& b, const LeadByteTable& lead, const CaseFold& fold);

// The key of the section that name names, spelled as the store holds it; null when none does. The
// key that is the name upper-cased comes first, then the first in the store's order that folds alike.
const std::string* KeyNamed(const IniStore& store, const std::string& section, const std::string& name,
                            const CaseFold& fold);
