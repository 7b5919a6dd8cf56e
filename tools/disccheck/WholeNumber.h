// Whether a configuration value is written as a whole number: digits only, at least one.
#pragma once

#include <string>

bool IsWholeNumber(const std::string& text);
