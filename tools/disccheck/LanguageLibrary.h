// The resource library of a language (Language.Dll) and the program's own resources, read as the
// installer takes them: a library is used only when it loads and holds every template the screens
// are built from, and a screen is made only from a template the dialog manager can read, whose
// controls are of classes the installer has registered.
#pragma once

#include "tools/disccheck/DiscCheck.h"

#include <string>
#include <vector>

struct LibraryFinding {
    Severity severity = Severity::Error;
    std::string message; // follows "Language.Dll "
};

struct LanguageLibraryReport {
    bool used = false; // the installer loads it and builds its screens from it
    std::vector<LibraryFinding> findings;
    RowLayout rows; // of its selection screen; not known when it cannot be read
};

// program gives the controls each screen is built with: a template that lacks one of them makes a
// screen without it.
LanguageLibraryReport CheckLanguageLibrary(const std::string& file, const ProgramTemplates& program = {});
// The templates of the program's own resources; nothing known when they cannot be read.
ProgramTemplates ReadProgramTemplates(const std::string& file);
