// The disc checker: reads a disc folder with the installer's own configuration code and reports
// every problem the installer would meet on it, in every model and language the disc offers.
#pragma once

#include "tools/disccheck/DiscIniFile.h"
#include "tools/disccheck/DiscTree.h"
#include "tools/disccheck/Finding.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct DiscReport {
    std::vector<Finding> findings;
    int models = 0;    // in Model.ini [MODEL]
    int languages = 0; // language folders of all models
    int errors = 0;    // every finding, those only counted included
    int warnings = 0;
};

DiscReport CheckDisc(const DiscTree& disc);

// Where the application selection screen's template puts its rows and the space labels below
// them, in dialog units.
struct RowLayout {
    bool known = false;
    int firstRowTop = 0; // the application row template
    int rowHeight = 0;   // each row lies one row height below the one before
    int labelsTop = 0;   // the needed-space label, the top one of the space labels
};

// install.exe's own templates, which serve without a library and show which controls each screen
// is built with.
struct ProgramTemplates {
    RowLayout rows;
    std::map<uint16_t, std::vector<uint32_t>> controls; // dialog -> its controls' ids; empty when unread
};

// What the checks of one disc share.
struct DiscContext {
    const DiscTree& disc;
    Findings& findings;
    DiscIniFile modelIni;
    int styleCount = 0;                 // Model.ini [COLOR] entries: styles 1 to styleCount exist besides 0
    std::set<std::string> checkedFiles; // pictures and records shared by languages are checked once
    ProgramTemplates program;
};

struct LanguageFolder {
    std::string code;   // as AP.INI [LANGUAGE] writes it
    std::string folder; // disc path of the folder
    DiscIniFile texts;  // its Language.ini, read in the language's code page
    RowLayout rows;     // of its Language.Dll, or of the program's own templates
};

struct ModelFolder {
    std::string key;        // Model.ini [MODEL] key
    std::string dataFolder; // disc path of the model's folder
    DiscIniFile ap;
    std::vector<LanguageFolder> languages; // those whose folder exists, in key order
    std::string defaultCode;               // AP.INI [LANGUAGE] DEFAULT
    // The default language's folder; null when DEFAULT names no language with a folder.
    const LanguageFolder* DefaultLanguage() const;
};

// Model.ini: the model table, the texts shown before a model is known, the styles.
void CheckModelTable(DiscContext& context);
void CheckModelNames(DiscContext& context, const std::vector<ModelFolder>& models);
// A model's folder, AP.INI and language folders; reports what is missing there.
ModelFolder ReadModelFolder(DiscContext& context, const std::string& key, const std::string& folderName);
// Every text, record, picture and document that the screens read in one language of a model.
void CheckLanguage(DiscContext& context, const ModelFolder& model, const LanguageFolder& language);
// The records an unattended run would start without a quiet form.
void CheckUnattendedRuns(DiscContext& context, const ModelFolder& model);
