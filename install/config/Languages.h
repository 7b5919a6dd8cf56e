// The installer's language: the start-up probe, the (re)loading of a model's configuration in the
// current language with its resource library, and the language folders.
#pragma once

#include <windows.h>

#include <string>

// The current language identifier, written "%.4d".
extern std::string LanguageCode;

// What the application object keeps about the language resource library.
struct LanguageLibraryState {
    HMODULE library = nullptr;            // the loaded Language.Dll, null when none
    HINSTANCE programResources = nullptr; // the framework's resource handle at start
};

// Sets LanguageCode to the user's language, or to the first of its variants that Model.ini
// [SCANNER NOT FOUND] of the ProgramFolder lists, and returns that identifier.
int ProbeLanguage();
// The same for a given user language, read from the Model.ini at modelIniPath.
int ProbeLanguage(int userLanguage, const std::string& modelIniPath);

// Releases the loaded Language.Dll, loads ApStore from DataFolder + "AP.INI" (false when that
// fails: LanguageCode and LanguageStore then keep what they had), settles LanguageCode on a language that
// AP.INI lists, with withLibrary loads that language's Language.Dll (falling back to the default language's,
// then to the program's own resources) as the framework's resource handle, and loads LanguageStore from the
// language's Language.ini.
bool LoadConfiguration(bool withLibrary, LanguageLibraryState& state);

// The part of LoadConfiguration that a model examined at start needs: releases the loaded
// Language.Dll and loads of ApStore only the device record's section (false when AP.INI cannot be
// loaded). Which models are found depends on the device key alone, so LanguageCode and
// LanguageStore are left as they were; the model that is chosen is loaded whole.
bool LoadModelSettings(LanguageLibraryState& state);

// Frees the loaded Language.Dll, if any, and makes the program's own resources current again.
void ReleaseLanguageLibrary(LanguageLibraryState& state);

// DataFolder + the folder that AP.INI [LANGUAGE] gives the language code + "\".
std::string LanguageFolderOf(const std::string& code);
// AP.INI [LANGUAGE] DEFAULT: the code of the language to use when the current one is not listed.
std::string DefaultLanguageCode();
// DataFolder + the folder of the current language + "\".
std::string LanguageFolder();
// DataFolder + the folder of AP.INI [LANGUAGE] DEFAULT + "\".
std::string DefaultLanguageFolder();
