// Choosing a language in the main menu's list of an installer under test, as the user's choice
// notifies the menu.
#pragma once

#include <windows.h>

// False when the menu has no list or the list has no item of that language code.
bool ChooseMenuLanguage(HWND menu, int languageCode);
