#include "tools/disccheck/DiscCheck.h"

#include "install/config/MultiByteText.h"
#include "tools/disccheck/LanguageLibrary.h"
#include "tools/disccheck/ProgramSignatureCheck.h"

#include <map>

const LanguageFolder* ModelFolder::DefaultLanguage() const {
    for (const LanguageFolder& language : languages)
        if (language.code == defaultCode)
            return &language;
    return nullptr;
}

namespace {

DiscReport Report(const Findings& findings, int models, int languages) {
    return {findings.List(), models, languages, findings.ErrorCount(), findings.WarningCount()};
}

} // namespace

DiscReport CheckDisc(const DiscTree& disc) {
    Findings findings;
    DiscContext context{disc, findings, ReadDiscIni(disc, "Model.ini", TextEncoding{1252, true}, findings),
                        0,    {},       {}};
    if (!context.modelIni.loaded) {
        findings.Error(context.modelIni.shown, 0,
                       "Model.ini is missing or empty: the installer finds no model");
        return Report(findings, 0, 0);
    }
    CheckModelTable(context);
    context.program = ReadProgramTemplates(disc.Read("Install.exe").value_or(std::string()));

    // Models that share a folder share its files: each folder is read and checked once.
    std::vector<ModelFolder> models;
    std::vector<bool> firstOfFolder;
    std::map<std::string, size_t> folders; // the folder found on the disc -> its first model
    const auto place = [&](const std::string& folder) {
        const std::optional<std::filesystem::path> found = disc.Find(folder);
        return found ? found->u8string() : "?" + UpperCase(folder, LeadByteTable());
    };
    const IniSection& table = context.modelIni.store.Section("MODEL");
    for (const auto& [key, folder] : table) {
        const auto seen = folders.find(place(folder));
        firstOfFolder.push_back(folder.empty() || seen == folders.end());
        if (firstOfFolder.back()) {
            folders.emplace(place(folder), models.size());
            models.push_back(ReadModelFolder(context, key, folder));
        } else {
            models.push_back(models[seen->second]);
            models.back().key = key;
        }
    }
    CheckModelNames(context, models);
    int languages = 0;
    for (size_t i = 0; i < models.size(); ++i) {
        if (firstOfFolder[i]) {
            for (const LanguageFolder& language : models[i].languages)
                CheckLanguage(context, models[i], language);
            CheckUnattendedRuns(context, models[i]);
        }
        languages += static_cast<int>(models[i].languages.size());
    }
    CheckProgramSignatures(context);
    return Report(findings, static_cast<int>(models.size()), languages);
}
