#include "tools/disccheck/DiscCheck.h"

#include "tools/disccheck/LanguageLibrary.h"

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
    context.programRows = RowLayoutOf(disc.Read("Install.exe").value_or(std::string()));

    std::vector<ModelFolder> models;
    const IniSection& table = context.modelIni.store.Section("MODEL");
    for (const auto& [key, folder] : table)
        models.push_back(ReadModelFolder(context, key, folder));
    CheckModelNames(context, models);
    int languages = 0;
    for (const ModelFolder& model : models) {
        for (const LanguageFolder& language : model.languages)
            CheckLanguage(context, model, language);
        CheckUnattendedRuns(context, model);
        languages += static_cast<int>(model.languages.size());
    }
    return Report(findings, static_cast<int>(models.size()), languages);
}
