// The resource library of a language (Language.Dll) and the program's own resources, read as the
// installer takes them: a library is used only when it holds every template the screens are built
// from.
#pragma once

#include "tools/disccheck/DiscCheck.h"

#include <string>

// What is wrong with the library for the installer, or empty when it would be used; rows receives
// its selection screen's row layout.
std::string LanguageLibraryProblem(const std::string& file, RowLayout& rows);
// The row layout of a program's or library's resources; not known when they cannot be read.
RowLayout RowLayoutOf(const std::string& file);
