// The main menu's language list (a drop-down list that does not sort) and the language switch.
#pragma once

#include <string>

class CComboBox;

// Fills the list from AP.INI [LANGUAGE] and Language.ini [LANGUAGE] and selects the current language.
void FillLanguageList(CComboBox& list);
// Whether the main menu shows the list: AP.INI offers at least two languages besides DEFAULT.
bool LanguageListShown();
// The code that the list's selection switches to, or empty when it names the current language.
std::string SelectedLanguageSwitch(const CComboBox& list);
// Makes code the current language and asks the run sequence to reopen the main menu (MenuResult
// 240); the main menu closes its screens before and ends its dialog with 240 after.
void SwitchLanguage(const std::string& code);
