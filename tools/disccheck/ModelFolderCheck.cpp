// A model's folder: AP.INI, its languages and their folders, the device record, the sounds, the
// cursor and the icon.
#include "tools/disccheck/DiscCheck.h"
#include "tools/disccheck/WholeNumber.h"

#include "install/config/DecimalText.h"
#include "install/config/LanguageCodes.h"
#include "tools/disccheck/CodePage.h"
#include "tools/disccheck/LanguageLibrary.h"
#include "tools/disccheck/RecordCheck.h"

#include <algorithm>

namespace {

void CheckLanguages(DiscContext& context, ModelFolder& model) {
    DiscIniFile& ap = model.ap;
    Findings& findings = context.findings;
    for (const auto& [code, value] : ap.store.Section("LANGUAGE")) {
        if (code == "DEFAULT")
            continue;
        const int line = ap.LineOf("LANGUAGE", code);
        if (!IsWholeNumber(code) || LanguageCodeText(ReadDecimal(code)) != code) {
            findings.Error(ap.shown, line,
                           "[LANGUAGE] " + code +
                               " is not a language code of at least four digits: it never matches");
            continue;
        }
        const std::string folderName = LanguageFolderName(value, ap.store.LeadBytes());
        if (folderName.empty()) {
            findings.Error(ap.shown, line,
                           "[LANGUAGE] " + code +
                               " has no comma after the folder name: the folder name is empty");
            continue;
        }
        const std::string folder = DiscPath(model.dataFolder, folderName);
        const int codePage = CodePageOfLanguage(ReadDecimal(code));
        if (!context.disc.IsFolder(folder, codePage)) {
            findings.Error(ap.shown, line,
                           "[LANGUAGE] " + code + ": the folder " + Quoted(folderName) + " is missing");
            continue;
        }
        LanguageFolder language{code,
                                folder,
                                ReadDiscIni(context.disc, DiscPath(folder, "Language.ini"),
                                            TextEncoding{codePage, false}, findings),
                                {}};
        if (!language.texts.loaded)
            findings.Error(language.texts.shown, 0,
                           "Language.ini is missing or empty: every text of the language is empty");
        const std::string library = DiscPath(folder, "Language.Dll");
        // A library the installer passes over leaves the program's own templates in use.
        language.rows = context.program.rows;
        if (!context.disc.IsFile(library, codePage)) {
            findings.Error(context.disc.Shown(library), 0,
                           "Language.Dll is missing: the installer switches to the default language instead");
        } else {
            const LanguageLibraryReport report = CheckLanguageLibrary(
                context.disc.Read(library, UINT64_MAX, codePage).value_or(std::string()), context.program);
            for (const LibraryFinding& finding : report.findings)
                (findings.*(finding.severity == Severity::Error ? &Findings::Error : &Findings::Warning))(
                    context.disc.Shown(library), 0, "Language.Dll " + finding.message);
            if (report.used)
                language.rows = report.rows;
        }
        model.languages.push_back(std::move(language));
    }
    if (!ap.Has("LANGUAGE", "DEFAULT"))
        findings.Error(ap.shown, ap.LineOf("LANGUAGE", "DEFAULT"),
                       "[LANGUAGE] has no DEFAULT: a language the model does not offer gets no texts");
    else if (!model.DefaultLanguage())
        findings.Error(ap.shown, ap.LineOf("LANGUAGE", "DEFAULT"),
                       "[LANGUAGE] DEFAULT " + Quoted(model.defaultCode) +
                           " names no language with a folder");
}

void CheckModelFiles(DiscContext& context, const ModelFolder& model) {
    const DiscIniFile& ap = model.ap;
    const bool sound = ReadDecimal(ap.Text("SYSTEM", "SOUND")) == 1;
    for (const char* key : {"MOUSEOVER", "MOUSECLICK", "MOUSELEAVE"}) {
        const std::string file = ap.Text("SYSTEM", key);
        if (sound && !file.empty() && !context.disc.IsFile(DiscPath(model.dataFolder, file), ap.codePage))
            context.findings.Error(ap.shown, ap.LineOf("SYSTEM", key),
                                   std::string("[SYSTEM] ") + key + ": the sound " + Quoted(file) +
                                       " is missing");
    }
    for (const char* file : {"Hand.cur", "install.ico"})
        if (!context.disc.IsFile(DiscPath(model.dataFolder, file)))
            context.findings.Warning(context.disc.Shown(DiscPath(model.dataFolder, file)), 0,
                                     std::string(file) + " is missing: " +
                                         (file[0] == 'H' ? "the pointer shows no hand over buttons and links"
                                                         : "the installer's windows have no icon"));
}

// The longest name of a file the installer opens in a language folder.
constexpr size_t kLongestFileName = sizeof("CustomGarayedout.bmp") - 1;
// The longest path the ANSI file calls open, without its terminator.
constexpr size_t kLongestPath = 259;

// The model's files lie at the disc's root (D:\ on a CD) + the model's folder + a language's folder.
void CheckFolderLength(DiscContext& context, const ModelFolder& model) {
    size_t languageFolder = 0;
    for (const LanguageFolder& language : model.languages)
        languageFolder = std::max(languageFolder, language.folder.size() - model.dataFolder.size());
    const size_t longest = 3 + model.dataFolder.size() + languageFolder + 1 + kLongestFileName;
    if (longest > kLongestPath)
        context.findings.Warning(context.modelIni.shown, context.modelIni.LineOf("MODEL", model.key),
                                 "[MODEL] " + model.key +
                                     ": from a disc at D:\\ the paths of the model's files run to " +
                                     std::to_string(longest) + " characters, beyond the " +
                                     std::to_string(kLongestPath) + " that Windows opens");
}

} // namespace

ModelFolder ReadModelFolder(DiscContext& context, const std::string& key, const std::string& folderName) {
    ModelFolder model{key, folderName, DiscIniFile{"", false, IniStore()}, {}, {}};
    Findings& findings = context.findings;
    const DiscIniFile& table = context.modelIni;
    if (folderName.empty()) {
        findings.Error(table.shown, table.LineOf("MODEL", key), "[MODEL] " + key + " names no folder");
        return model;
    }
    if (!context.disc.IsFolder(folderName)) {
        findings.Error(table.shown, table.LineOf("MODEL", key),
                       "[MODEL] " + key + ": the folder " + Quoted(folderName) + " is missing");
        return model;
    }
    model.ap = ReadDiscIni(context.disc, DiscPath(folderName, "AP.INI"), TextEncoding{1252, true}, findings);
    if (!model.ap.loaded) {
        findings.Error(model.ap.shown, 0, "AP.INI is missing or empty: the model cannot be set up");
        return model;
    }
    model.defaultCode = model.ap.Text("LANGUAGE", "DEFAULT");
    CheckLanguages(context, model);
    CheckModelFiles(context, model);

    const LanguageFolder* fallback = model.DefaultLanguage();
    const int code = ReadDecimal(fallback ? fallback->code : model.defaultCode);
    if (!model.ap.Has("DEVICE", "INSTALL"))
        findings.Error(
            model.ap.shown, model.ap.LineOf("DEVICE", "INSTALL"),
            "[DEVICE] INSTALL is missing: the scanner is never found and its driver never installed");
    else
        CheckInstallRecord(context, model.ap, "DEVICE", "INSTALL", RecordKind::Device, code);
    CheckSize(context, model.ap, "DEVICE", "SIZES");
    if (IsWholeNumber(model.ap.Text("DEVICE", "SIZES")) && ReadDecimal(model.ap.Text("DEVICE", "SIZES")) == 0)
        findings.Warning(
            model.ap.shown, model.ap.LineOf("DEVICE", "SIZES"),
            "[DEVICE] SIZES is 0: the installer takes the driver for installed and never runs its "
            "record");
    CheckFolderLength(context, model);
    return model;
}
