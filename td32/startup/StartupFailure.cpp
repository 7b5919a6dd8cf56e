#include "td32/startup/StartupFailure.h"

#include "td32/startup/MessageText.h"

#include <windows.h>

bool StartupQuiet = false;

void ShowStartupFailure(const char* text, const char* caption) {
    if (!StartupQuiet) {
        MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONSTOP);
    }
}

void ShowStartupFailure(const char* format, const char* argument, const char* caption) {
    ShowStartupFailure(FormatWithText(format, argument).c_str(), caption);
}
