// The text macros with the values of this machine, the current language and the current model's
// configuration (see Macros.h for the rules).
#pragma once

#include "install/config/Macros.h"

#include <string>

// The record, the caller's own copy, comes back expanded and marked; returns its program field.
std::string ExpandMacros(std::string& record);
// The same with the machine's values (drives, folders, installation path) read once by the caller,
// for a loop over many records.
MacroValues MachineMacroValues();
std::string ExpandMacros(std::string& record, MacroValues machine);
// "%1": the system drive; "%2": the Program Files folder (system drive fallback).
void ExpandInstallPath(std::string& path);
// "%1" and "%2": the display names of the model, ModelStore [model] [LanguageCode].
void ExpandModelNames(std::string& text, const std::string& model);
