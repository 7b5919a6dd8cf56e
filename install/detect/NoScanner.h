// What the installer does when no model qualifies: tell the user, and on Windows 7 install the
// driver package and start again.
#pragma once

#include "install/config/Languages.h"

void HandleNoScanner(LanguageLibraryState& language);
