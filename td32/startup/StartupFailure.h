// The start-up's message boxes: no owner, OK, stop icon, none when the quiet switch was given.
#pragma once

extern bool StartupQuiet;

void ShowStartupFailure(const char* text, const char* caption);
// A resource library format with its "%s" filled (see FormatWithText), under Caption.
void ShowStartupFailure(const char* format, const char* argument, const char* caption);
