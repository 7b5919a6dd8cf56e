// Model.ini: the model table, the installation folder, the texts shown before a model is chosen
// and the text styles.
#include "tools/disccheck/DiscCheck.h"
#include "tools/disccheck/WholeNumber.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/Macros.h"
#include "tools/disccheck/CodePage.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

int CommaCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ','));
}

// A section with a language code per key and a DEFAULT naming the code to use for any other.
void CheckDefaultRule(DiscContext& context, const std::string& section) {
    DiscIniFile& ini = context.modelIni;
    const std::string& shown = ini.shown;
    if (!ini.Has(section, "DEFAULT")) {
        context.findings.Warning(shown, ini.LineOf(section, "DEFAULT"),
                                 "[" + section +
                                     "] has no DEFAULT: a language it does not list gets an empty text");
        return;
    }
    const std::string code = ini.Text(section, "DEFAULT");
    if (!ini.Has(section, code) || code == "DEFAULT")
        context.findings.Error(shown, ini.LineOf(section, "DEFAULT"),
                               "[" + section + "] DEFAULT names " + Quoted(code) +
                                   ", which the section does not list");
}

void CheckStyles(DiscContext& context) {
    DiscIniFile& ini = context.modelIni;
    const IniSection& styles = ini.store.Section("COLOR");
    context.styleCount = static_cast<int>(styles.size());
    int number = 0;
    for (const auto& [key, value] : styles) {
        ++number;
        const int line = ini.LineOf("COLOR", key);
        if (CommaCount(value) != 15) {
            context.findings.Error(
                ini.shown, line,
                "[COLOR] " + key + " has " + std::to_string(CommaCount(value) + 1) +
                    " numbers; a style needs 16 (flags, red, green, blue for four states)");
            continue;
        }
        size_t pos = 0;
        for (int i = 0; i < 16; ++i) {
            const size_t comma = value.find(',', pos);
            const int n = ReadDecimal(value, pos, comma);
            const int limit = i % 4 == 0 ? 7 : 255;
            if (n < 0 || n > limit)
                context.findings.Warning(ini.shown, line,
                                         "[COLOR] " + key + ": number " + std::to_string(i + 1) + " (" +
                                             std::to_string(n) + ") is outside 0 to " +
                                             std::to_string(limit));
            pos = comma == std::string::npos ? value.size() : comma + 1;
        }
        if (IsWholeNumber(key) && ReadDecimal(key) != number)
            context.findings.Warning(ini.shown, line,
                                     "[COLOR] " + key + " becomes style " + std::to_string(number) +
                                         ": styles are numbered in the keys' text order (write 01, 02, ...)");
    }
}

// A "%" and a letter or digit, the first one in the text; npos when there is none.
size_t ConversionIn(const std::string& text) {
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        if (at + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[at + 1])))
            return at;
    return std::string::npos;
}

// The installation folder fills in every "%1" (the system drive), or else every "%2" (the Program
// Files folder); anything else stays as written and is shown in the folder label.
void CheckInstallPath(DiscContext& context) {
    DiscIniFile& ini = context.modelIni;
    std::string path = ini.Text("INSTALL", "PATH");
    ExpandInstallPath(path, "C:", "C:\\Program Files", LeadByteTable());
    const size_t at = ConversionIn(path);
    if (at != std::string::npos)
        context.findings.Warning(ini.shown, ini.LineOf("INSTALL", "PATH"),
                                 "[INSTALL] PATH keeps " + Quoted(path.substr(at, 2)) +
                                     " as it stands: the installer fills in every %1 (the system drive), or "
                                     "when there is none every %2 (the Program Files folder), nothing else");
}

} // namespace

void CheckModelTable(DiscContext& context) {
    DiscIniFile& ini = context.modelIni;
    Findings& findings = context.findings;
    if (ini.store.Section("MODEL").empty())
        findings.Error(ini.shown, ini.LineOf("MODEL", ""), "[MODEL] lists no model");
    CheckInstallPath(context);
    if (ini.Text("INSTALL", "PATH").empty())
        findings.Error(
            ini.shown, ini.LineOf("INSTALL", "PATH"),
            "[INSTALL] PATH is empty: there is no installation folder, and no disk space to install to");
    const std::string mode = ini.Text("INSTALL", "INSTALL MODE");
    if (!mode.empty() && mode != "0" && mode != "1")
        findings.Warning(ini.shown, ini.LineOf("INSTALL", "INSTALL MODE"),
                         "[INSTALL] INSTALL MODE " + Quoted(mode) +
                             " is neither 1 (offer every model) nor 0");

    if (ini.store.Section("SCANNER NOT FOUND").empty())
        findings.Error(ini.shown, ini.LineOf("SCANNER NOT FOUND", ""),
                       "[SCANNER NOT FOUND] lists no language: the disc knows no language");
    else
        CheckDefaultRule(context, "SCANNER NOT FOUND");
    for (const auto& [code, text] : ini.store.Section("SCANNER NOT FOUND"))
        if (code != "DEFAULT" && text.find(',') == std::string::npos)
            findings.Warning(ini.shown, ini.LineOf("SCANNER NOT FOUND", code),
                             "[SCANNER NOT FOUND] " + code +
                                 " has no comma between the caption and the text");

    if (!ini.store.Section("WIN7 INSTALL DEMO").empty())
        CheckDefaultRule(context, "WIN7 INSTALL DEMO");
    for (const auto& [code, file] : ini.store.Section("WIN7 INSTALL DEMO"))
        if (code != "DEFAULT" && !context.disc.IsFile(file, CodePageOfLanguage(ReadDecimal(code))))
            findings.Error(ini.shown, ini.LineOf("WIN7 INSTALL DEMO", code),
                           "[WIN7 INSTALL DEMO] " + code + ": " + Quoted(file) + " is not on the disc");
    CheckStyles(context);

    // The disc's start program, which also restarts itself by this name after the driver installation.
    if (!context.disc.IsFile("Install.exe"))
        findings.Error(context.disc.Shown("install.exe"), 0,
                       "install.exe is missing: the disc has no start program");
    if (ini.store.Section("MODEL").size() <= 2)
        for (const char* installer : {"dpinst.exe", "dpinst64.exe"})
            if (!context.disc.IsFile(installer))
                findings.Warning(context.disc.Shown(installer), 0,
                                 std::string(installer) +
                                     " is missing: on Windows 7 without a scanner the installer opens Device "
                                     "Manager instead of installing the driver");
}

void CheckModelNames(DiscContext& context, const std::vector<ModelFolder>& models) {
    DiscIniFile& ini = context.modelIni;
    Findings& findings = context.findings;
    const bool choiceShown = models.size() >= 2;
    if (choiceShown)
        for (const auto& [code, text] : ini.store.Section("SCANNER NOT FOUND")) {
            if (code == "DEFAULT")
                continue;
            const std::string choice = ini.Text("MULTIPLE-MODEL", code);
            if (!ini.Has("MULTIPLE-MODEL", code))
                findings.Error(ini.shown, ini.LineOf("MULTIPLE-MODEL", code),
                               "[MULTIPLE-MODEL] has no " + code +
                                   ": the model choice shows no texts in that language");
            else if (CommaCount(choice) < 3)
                findings.Error(ini.shown, ini.LineOf("MULTIPLE-MODEL", code),
                               "[MULTIPLE-MODEL] " + code +
                                   " needs four texts (caption, label, two buttons) separated by commas");
        }

    std::map<std::string, std::string> deviceKeys; // device key -> model
    for (const ModelFolder& model : models) {
        for (const LanguageFolder& language : model.languages) {
            if (!ini.Has(model.key, language.code))
                findings.Error(ini.shown, ini.LineOf(model.key, language.code),
                               "[" + model.key + "] has no " + language.code +
                                   ": the model's names (%1, %2 in the texts) are empty in that language");
            else if (ini.Text(model.key, language.code).find(',') == std::string::npos)
                findings.Warning(ini.shown, ini.LineOf(model.key, language.code),
                                 "[" + model.key + "] " + language.code +
                                     " has no comma: the short name (%1) is empty");
            else if (const size_t at = ConversionIn(ini.Text(model.key, language.code));
                     at != std::string::npos)
                findings.Warning(ini.shown, ini.LineOf(model.key, language.code),
                                 "[" + model.key + "] " + language.code + " has " +
                                     Quoted(ini.Text(model.key, language.code).substr(at, 2)) +
                                     ": the names go into the texts as they stand, where a %2 in the first "
                                     "is then replaced by the second");
        }
        for (const auto& [code, text] : ini.store.Section("SCANNER NOT FOUND"))
            if (code != "DEFAULT" && model.ap.loaded && !model.ap.Has("LANGUAGE", code))
                findings.Warning(model.ap.shown, model.ap.LineOf("LANGUAGE", ""),
                                 "language " + code + " is offered in Model.ini but has no folder here: " +
                                     "it is shown in the default language");
        const std::string device = TextBeforeFirstComma(
            TextAfterFirstComma(model.ap.Text("DEVICE", "INSTALL"), LeadByteTable()), LeadByteTable());
        if (device.empty())
            continue;
        auto first = deviceKeys.emplace(device, model.key);
        if (!first.second)
            findings.Warning(model.ap.shown, model.ap.LineOf("DEVICE", "INSTALL"),
                             "model " + model.key + " has the device key of " + first.first->second +
                                 ": an attached scanner is found as both");
    }
}
