// Pictures are looked for in the current language's folder first, then in the default language's.
#pragma once

#include "install/controls/HDib.h"

#include <string>

// folder + name, else DefaultLanguageFolder() + name.
BOOL LoadPictureWithFallback(HDib& picture, const std::string& folder, const std::string& name);
// LanguageFolder() + name, else DefaultLanguageFolder() + name.
BOOL LoadScreenBitmap(HDib& picture, const std::string& name);
