#include "install/detect/ModelDetection.h"

#include "install/app/Globals.h"
#include "install/config/DecimalText.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Stores.h"

std::vector<std::string> FoundModels;
std::string CurrentModel;
bool SmallModelTable = false;
int PlatformCode = 0;

namespace {

// Loads the model's settings in the probed language and returns its expanded device record;
// false for an entry that is no model.
bool LoadModel(const std::string& key, const std::string& folder, int probedLanguage,
               LanguageLibraryState& language, const MacroValues& machine, std::string& record) {
    LanguageCode = LanguageCodeText(probedLanguage);
    if (!IsModelEntry(key, folder))
        return false;
    DataFolder = ProgramFolder + folder + "\\";
    LoadModelSettings(language); // its device record; the rest is read only once it is chosen
    record = ApStore.Value("DEVICE", "INSTALL");
    ExpandMacros(record, machine);
    return true;
}

} // namespace

bool IsModelEntry(const std::string& key, const std::string& folder) {
    return !key.empty() && !folder.empty();
}

void UseCommandLineModel(const std::string& modelKey, int probedLanguage, LanguageLibraryState& language) {
    FoundModels = {modelKey};
    const MacroValues machine = MachineMacroValues();
    for (const auto& [key, folder] : ModelStore.Section("MODEL")) {
        std::string record;
        if (LoadModel(key, folder, probedLanguage, language, machine, record) && key == modelKey)
            CheckInstallKey(record, false, kInstallKeyCreate);
    }
    LanguageCode = LanguageCodeText(probedLanguage);
}

void DetectModels(const std::string& commandLine, int probedLanguage, LanguageLibraryState& language) {
    const IniSection& models = ModelStore.Section("MODEL");
    SmallModelTable = models.size() <= 2;
    const bool offerAll = ReadDecimal(ModelStore.Value("INSTALL", "INSTALL MODE")) == 1;
    const MacroValues machine = MachineMacroValues();
    for (const auto& [key, folder] : models) {
        std::string record;
        if (!LoadModel(key, folder, probedLanguage, language, machine, record))
            continue;
        CurrentModel = key;
        if (offerAll) {
            FoundModels.push_back(key);
            continue;
        }
        if (CheckInstallKey(record, false, kInstallKeyTest) == kInstallKeyPresent)
            FoundModels.push_back(key);
        if (!commandLine.empty())
            CheckInstallKey(record, false, kInstallKeyCreate);
    }
    LanguageCode = LanguageCodeText(probedLanguage);
}
