#include "tools/disccheck/DiscCheck.h"

const LanguageFolder* ModelFolder::DefaultLanguage() const {
    for (const LanguageFolder& language : languages)
        if (language.code == defaultCode)
            return &language;
    return nullptr;
}

std::vector<Finding> CheckDisc(const DiscTree& disc) {
    Findings findings;
    DiscContext context{disc, findings, ReadDiscIni(disc, "Model.ini", LeadByteTable(), findings), 0, {}};
    if (!context.modelIni.loaded) {
        findings.Error(context.modelIni.shown, 0,
                       "Model.ini is missing or empty: the installer finds no model");
        return findings.List();
    }
    CheckModelTable(context);

    std::vector<ModelFolder> models;
    const IniSection& table = context.modelIni.store.Section("MODEL");
    for (const auto& [key, folder] : table)
        models.push_back(ReadModelFolder(context, key, folder));
    CheckModelNames(context, models);
    for (const ModelFolder& model : models)
        for (const LanguageFolder& language : model.languages)
            CheckLanguage(context, model, language);
    return findings.List();
}
