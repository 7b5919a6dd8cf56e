// What the start-up settled on, and why, as lines of the installer's log.
#pragma once

#include "install/config/Languages.h"

#include <string>

// "SD3200, SD4800": the found models, in the order found.
std::string FoundModelList();
// After Model.ini is loaded: the user's language and the one the probe settled on.
void LogLanguageProbe(int userLanguage, int probedLanguage);
// After the models were looked for: which were found, and how.
void LogModelsFound(bool fromCommandLine);
// After the model choice (ModelDlg's result, or kGoOn without a dialog).
void LogModelChoice(int choice);
// After LoadConfiguration with the library: askedCode is the language asked for, LanguageCode the
// one it settled on.
void LogConfiguration(const std::string& askedCode, const LanguageLibraryState& language);
// The first line of a run, once PlatformCode is known: the installer's version and process id, the
// Windows version and platform code, whether it runs elevated, the ANSI code page, the user's
// language, and the switches of an unattended run.
void LogRunStart(const std::string& switchText);
