// Which of the disc's models the installer offers: the one the command line names, or those whose
// scanner has been connected (its device key exists), or all of them when the disc says so.
#pragma once

#include "install/config/Languages.h"

#include <string>
#include <vector>

// The models offered, in the order found (keys of Model.ini [MODEL]).
extern std::vector<std::string> FoundModels;
// The key of the last model examined that has a folder; empty until then.
extern std::string CurrentModel;
// Model.ini [MODEL] has at most two entries (set by DetectModels only).
extern bool SmallModelTable;
// The code of the running Windows version, computed once at start.
extern int PlatformCode;

// Whether an entry of Model.ini [MODEL] is a model: it has a key and a folder. The empty key comes
// from a line without "=" or from looking up an empty command line.
bool IsModelEntry(const std::string& key, const std::string& folder);

// The command line named modelKey: it is the only found model, and its device key is created.
// Every model's settings (AP.INI) are loaded on the way, in the probed language.
void UseCommandLineModel(const std::string& modelKey, int probedLanguage, LanguageLibraryState& language);

// Examines every model of the disc. commandLine is the program's (not naming a model); when it is
// not empty, the device key of each examined model is created for the next start.
void DetectModels(const std::string& commandLine, int probedLanguage, LanguageLibraryState& language);
