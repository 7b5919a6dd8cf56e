// Message texts built from the resource library's formats. A format is outside text: only its
// "%s" places take the argument, so a stray "%d" or "%n" in a translated text can never read
// arguments that are not there.
#pragma once

#include <string>

// The format with its first "%s" replaced by `argument` and "%%" read as "%"; any other "%"
// sequence and every later "%s" stay as they are written.
std::string FormatWithText(const std::string& format, const std::string& argument);
