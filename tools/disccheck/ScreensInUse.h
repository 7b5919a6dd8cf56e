// Which screens and which parts of them a language of a model shows, as its texts decide.
#pragma once

#include "tools/disccheck/DiscCheck.h"

#include <string>
#include <vector>

struct ScreensInUse {
    bool installTypeScreen = false;        // both the standard and the custom list are defined
    std::vector<std::string> typeSections; // the application selection screens that can open
    bool compact = false;                  // the install-type screen offers the compact choice
    bool languageList = false;             // AP.INI offers at least two languages
    bool acrobat = false;                  // the disc has an Acrobat Reader installer
    bool restart = false;                  // a record that can run asks for the completion screen
};

ScreensInUse FindScreensInUse(const ModelFolder& model, const LanguageFolder& language);

// The pictures those screens load, each found in the language's folder or the default language's.
void CheckPictures(DiscContext& context, const ModelFolder& model, const LanguageFolder& language,
                   const ScreensInUse& screens);
