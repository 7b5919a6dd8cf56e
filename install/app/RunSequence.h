// The spine of the installer: language, models, detection, model choice, the main menu loop and
// the recording of the scanner's device key.
#pragma once

#include "install/config/Languages.h"

#include <string>

// commandLine: the program's command line after its name. Returns the process's exit code: that
// of an unattended run (or of a switch that cannot be used), else 0.
int RunSequence(const std::string& commandLine, LanguageLibraryState& language);
