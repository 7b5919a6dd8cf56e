// The texts of one language of a model: every key the screens read, the style prefixes, the texts
// used as formats, the application rows and the documents.
#include "tools/disccheck/ScreensInUse.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/LanguageList.h"
#include "install/config/MultiByteText.h"
#include "install/config/StyleText.h"
#include "install/screens/ApplicationRows.h"
#include "install/screens/DocumentList.h"
#include "install/runner/SetupRecord.h"
#include "install/screens/SpaceText.h"
#include "tools/disccheck/RecordCheck.h"
#include "tools/disccheck/WholeNumber.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

enum TextUse : unsigned {
    kPlain = 0,
    kStyled = 1,     // may start with a style prefix, which the control takes off
    kMayBeEmpty = 2, // empty is a choice the screen acts on
    kFilled = 4,     // a placeholder of its own is filled in; checked by itself
    kModelNames = 8, // "%1" and "%2" become the model's names
};

struct Texts {
    DiscContext& context;
    const ModelFolder& model;
    const LanguageFolder& language;

    const DiscIniFile& File() const { return language.texts; }
    const LeadByteTable& Lead() const { return language.texts.store.LeadBytes(); }
    std::string Text(const std::string& section, const std::string& key) const {
        return File().Text(section, key);
    }
    int Line(const std::string& section, const std::string& key) const { return File().LineOf(section, key); }
    void Error(const std::string& section, const std::string& key, const std::string& message) const {
        context.findings.Error(File().shown, Line(section, key), "[" + section + "] " + key + " " + message);
    }
    void Warning(const std::string& section, const std::string& key, const std::string& message) const {
        context.findings.Warning(File().shown, Line(section, key),
                                 "[" + section + "] " + key + " " + message);
    }
    // The text as the control shows it, the style prefix taken off.
    std::string Shown(const std::string& section, const std::string& key) const {
        return SplitStylePrefix(Text(section, key), Lead()).text;
    }
};

bool IsTwoDigits(const std::string& text, size_t pos) {
    return pos + 2 <= text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           std::isdigit(static_cast<unsigned char>(text[pos + 1]));
}

void CheckStylePrefix(const Texts& texts, const std::string& section, const std::string& key) {
    const std::string text = texts.Text(section, key);
    const size_t dollar = FindInText(text, '$', 0, texts.Lead());
    if (dollar == std::string::npos)
        return;
    const StyledText styled = SplitStylePrefix(text, texts.Lead());
    if (!IsTwoDigits(text, dollar + 1))
        texts.Error(section, key,
                    "has \"$\" without two digits after it: it is read as the style prefix " +
                        Quoted(text.substr(dollar, 3)));
    else if (styled.styleNumber > texts.context.styleCount)
        texts.Error(section, key,
                    "asks for style $" + text.substr(dollar + 1, 2) +
                        ", but Model.ini [COLOR] defines styles 1 to " +
                        std::to_string(texts.context.styleCount) + " only");
    if (dollar != 0)
        texts.Warning(
            section, key,
            "has a \"$\" inside the text: it is read as a style prefix, and only the text after the "
            "first comma is shown");
    if (FindInText(text, ',', 0, texts.Lead()) == std::string::npos)
        texts.Error(section, key, "has a style prefix without a comma after it: the prefix is shown as text");
}

// A "%" and a letter or digit in a text that the installer shows as it stands: it looks like a
// conversion, and fills in nothing (in texts that take the model's names, "%1" and "%2" only).
void ReportLiteralConversion(const Texts& texts, const std::string& section, const std::string& key,
                             const std::string& text, bool modelNames) {
    for (size_t at = FindInText(text, '%', 0, texts.Lead()); at != std::string::npos;
         at = FindInText(text, '%', at + 1, texts.Lead())) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (!std::isalnum(static_cast<unsigned char>(next)) || (modelNames && (next == '1' || next == '2')))
            continue;
        texts.Warning(section, key,
                      "has " + Quoted(text.substr(at, 2)) + ", which the installer shows as it stands" +
                          (modelNames ? " (it fills in only %1 and %2, the model's names)" : ""));
        return;
    }
}

void RequireText(const Texts& texts, const std::string& section, const std::string& key, unsigned use) {
    if (!texts.File().Has(section, key)) {
        if (!(use & kMayBeEmpty))
            texts.Error(section, key, "is missing: the screen shows an empty text");
        return;
    }
    if (use & kStyled)
        CheckStylePrefix(texts, section, key);
    if (!(use & kFilled))
        ReportLiteralConversion(texts, section, key, texts.Text(section, key), use & kModelNames);
    if (!(use & kMayBeEmpty) &&
        ((use & kStyled) ? texts.Shown(section, key) : texts.Text(section, key)).empty())
        texts.Error(section, key, "is empty");
}

void RequireTexts(const Texts& texts, const std::string& section, std::initializer_list<const char*> keys,
                  unsigned use) {
    for (const char* key : keys)
        RequireText(texts, section, key, use);
}

// A "%" followed by a letter or digit left in a text once the installer has put in what it
// supplies: it looks like a conversion, and is shown as it is written.
void ReportStrayConversion(const Texts& texts, const std::string& section, const std::string& key,
                           const std::string& filled) {
    for (size_t at = FindInText(filled, '%', 0, texts.Lead()); at != std::string::npos;
         at = FindInText(filled, '%', at + 1, texts.Lead()))
        if (at + 1 < filled.size() && std::isalnum(static_cast<unsigned char>(filled[at + 1]))) {
            texts.Error(section, key,
                        "has a further conversion " + Quoted(filled.substr(at, 2)) +
                            ", for which the installer supplies no value: it is shown as written");
            return;
        }
}

// DISKSPACE and NEEDED, filled the way the selection screen fills them: the first "%" and the
// character after it take the drive letter.
void CheckDriveTemplate(const Texts& texts, const std::string& section, const std::string& key) {
    const std::string pattern = texts.Shown(section, key);
    const SpaceLine line = key == std::string("DISKSPACE") ? FreeSpaceLine(pattern, "C", 1.0, texts.Lead())
                                                           : NeededSpaceLine(pattern, "C", 1, texts.Lead());
    if (line.placeholderMissing)
        texts.Error(section, key, "has no \"%\" for the drive letter: the installer shows an error box");
    else
        ReportStrayConversion(texts, section, key, line.text);
}

// FOLDER: its first "%1" stands for the installation folder.
void CheckFolderText(const Texts& texts, const std::string& section) {
    if (!texts.File().Has(section, "FOLDER"))
        return;
    std::string text = texts.Shown(section, "FOLDER");
    const size_t placeholder = FindInText(text, "%1", 0, texts.Lead());
    if (placeholder == std::string::npos) {
        texts.Error(section, "FOLDER", "has no \"%1\": the folder label shows no folder, after an error box");
        return;
    }
    ReportStrayConversion(texts, section, "FOLDER", text.replace(placeholder, 2, "C:\\Folder"));
}

// CHANGCD, as the runner prompts for a second disc with it.
void CheckDiscPrompt(const Texts& texts) {
    if (!texts.File().Has("SOFTWARE", "CHANGCD"))
        return;
    std::string disc = "&1";
    const DiscPrompt prompt = PrepareDiscPrompt(disc, "&2,", texts.Text("SOFTWARE", "CHANGCD"), texts.Lead());
    if (prompt.promptTextBroken)
        texts.Error("SOFTWARE", "CHANGCD",
                    "has no \"%1\": no record can be installed, each gives an error box instead");
    else
        ReportStrayConversion(texts, "SOFTWARE", "CHANGCD", prompt.text);
}

void CheckDescriptionWindow(const Texts& texts, const std::string& section) {
    const std::string value = texts.Text(section, "DESCRIPTION WINDOW");
    if (std::count(value.begin(), value.end(), ',') != 10)
        texts.Error(
            section, "DESCRIPTION WINDOW",
            "needs eleven numbers: text, fill and border colour (red, green, blue each), corner width "
            "and height");
}

// Records that the same model shares between languages are checked once.
bool FirstTime(DiscContext& context, const std::string& what) {
    return context.checkedFiles.insert(what).second;
}

void CheckRows(Texts& texts, const std::string& section, ScreensInUse& screens) {
    const LeadByteTable& lead = texts.Lead();
    const DiscIniFile& ap = texts.model.ap;
    const bool custom = section == "CUSTOM";
    const std::string device = texts.Shown(section, "DEVICE");
    if (texts.File().Has(section, "DEVICE") && TextBeforeFirstComma(device, lead).empty())
        texts.Error(section, "DEVICE", "has no label before a comma: the driver row shows no text");
    const std::string& list = texts.Text(section, "OPTION");
    const std::vector<std::string> names = ApplicationNames(list, lead);
    // Every comma but a last one separates two names; the installer skips empty ones.
    size_t commas = 0;
    for (size_t at = FindInText(list, ',', 0, lead); at != std::string::npos;
         at = FindInText(list, ',', at + 1, lead))
        ++commas;
    const bool trailingComma = !list.empty() && list[LastCharStart(list, 0, list.size(), lead)] == ',';
    if (!names.empty() && names.size() < commas + (trailingComma ? 0 : 1))
        texts.Warning(section, "OPTION",
                      "has an empty name (a comma first or two in a row): the installer skips it");
    std::set<std::string> seen;
    for (const std::string& name : names)
        if (!seen.insert(texts.File().KeyNamed(section, name)).second) {
            texts.Warning(section, "OPTION", "lists " + Quoted(name) + " twice: its setup runs twice");
            break;
        }
    const RowLayout& rows = texts.language.rows;
    if (rows.known && !names.empty()) {
        const int fit = std::max(0, (rows.labelsTop - rows.firstRowTop) / rows.rowHeight);
        if (static_cast<int>(names.size()) > fit)
            texts.Warning(section, "OPTION",
                          "lists " + std::to_string(names.size()) + " applications, but " +
                              std::to_string(fit) +
                              " rows fit above the space labels of the selection screen's template: the "
                              "rows after them lie over the labels");
    }
    if (names.size() > 11)
        texts.Warning(section, "OPTION",
                      "lists " + std::to_string(names.size()) +
                          " applications: rows from the twelfth on show no description");
    for (const std::string& name : names) {
        // The installer finds a name's lines whatever its case: the findings about a line name its
        // key as the store holds it, those about the list the name as the list writes it.
        const std::string key = texts.File().KeyNamed(section, name);
        const std::string record = ap.KeyNamed("APPLICATION", name);
        if (texts.Text(section, key).empty()) {
            texts.Error(section, "OPTION",
                        "lists " + Quoted(name) + ", which [" + section +
                            "] does not describe: the list stops building there");
            return;
        }
        const StyledText styled = SplitStylePrefix(texts.Text(section, key), lead);
        CheckStylePrefix(texts, section, key);
        if (!styled.hasPrefix)
            texts.Warning(section, key, "has no style prefix: its description loses its first part");
        const ApplicationRowText row = ReadApplicationRowText(styled.text, custom, lead);
        if (custom && !row.hasFlag)
            texts.Warning(section, key,
                          "has no one-character flag before its label: its description loses its first part");
        if (row.label.empty())
            texts.Error(section, key, "has no label before a comma: its row shows no text");
        if (!ap.Has("APPLICATION", record) || ap.Text("APPLICATION", record).empty()) {
            texts.context.findings.Error(ap.shown, ap.LineOf("APPLICATION", record),
                                         "[APPLICATION] " + name + " is missing, but [" + section +
                                             "] OPTION of " + texts.File().shown +
                                             " lists it: the list stops building there");
            return;
        }
        if (FirstTime(texts.context, ap.shown + "|" + record))
            CheckInstallRecord(texts.context, ap, "APPLICATION", record, RecordKind::Application,
                               ReadDecimal(texts.language.code));
        screens.restart =
            screens.restart || AsksForRestart(ap.Text("APPLICATION", record), ap.store.LeadBytes());
        const std::string size = ap.KeyNamed("APPLICATION", name + " SIZES");
        if (FirstTime(texts.context, ap.shown + "|" + size))
            CheckSize(texts.context, ap, "APPLICATION", size);
        ReportLiteralConversion(texts, section, key, row.label, true);
    }
}

void CheckTypeSection(Texts& texts, const std::string& section, const ScreensInUse& used,
                      ScreensInUse& screens) {
    RequireTexts(texts, section, {"BROWSE", "INSTALL", "SCANNER TEXT", "STATICTEXT"}, kStyled);
    RequireTexts(texts, section, {"FOLDER", "DISKSPACE", "NEEDED"}, kStyled | kFilled);
    RequireText(texts, section, "DEVICE", kStyled | kModelNames);
    if (used.installTypeScreen || !texts.Text("STANDARD", "OPTION").empty() ||
        !texts.Text("CUSTOM", "OPTION").empty())
        RequireText(texts, section, "APPLICATION TEXT", kStyled);
    RequireTexts(texts, section,
                 {"INSTALL TEXT", "BROWSEFORFOLDER", "MESSAGE A", "MESSAGE B", "MESSAGE C", "ALL INSTALLED",
                  "DISKNOTENOUGH", "DESCRIPTION WINDOW"},
                 kPlain);
    CheckFolderText(texts, section);
    for (const char* key : {"DISKSPACE", "NEEDED"})
        if (texts.File().Has(section, key))
            CheckDriveTemplate(texts, section, key);
    if (texts.File().Has(section, "DESCRIPTION WINDOW"))
        CheckDescriptionWindow(texts, section);
    CheckRows(texts, section, screens);
}

// The files through the documents screen's own reading of the lists; the items once more, only to
// name a missing one.
void CheckDocuments(const Texts& texts) {
    const LeadByteTable& lead = texts.Lead();
    RequireTexts(texts, "DOCUMENT", {"STATICTEXT", "MANUAL", "FAQ", "FAQ TEXT"}, kStyled);
    RequireText(texts, "DOCUMENT", "MANUAL TEXT", kStyled | kModelNames);
    for (const char* list : {"MANUAL FILES", "FAQ FILES"}) {
        const std::string items = texts.Text("DOCUMENT", list);
        if (items.empty()) {
            texts.Error("DOCUMENT", list, "is empty: the button opens the language folder itself");
            continue;
        }
        const std::vector<DocumentEntry> entries = DocumentEntries(texts.File().store, list);
        size_t pos = 0;
        for (const DocumentEntry& entry : entries) {
            const size_t comma = FindInText(items, ',', pos, lead);
            const std::string item =
                items.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            pos = comma == std::string::npos ? items.size() : comma + 1;
            if (!texts.File().Has("DOCUMENT", item)) {
                texts.Error("DOCUMENT", list,
                            "lists " + Quoted(item) + ", which [DOCUMENT] does not have" +
                                (item.empty() || item[0] == ' ' || item[0] == '\t'
                                     ? " (a blank after a comma is part of the name)"
                                     : ""));
                continue;
            }
            if (entry.caption.empty())
                texts.Warning("DOCUMENT", item, "has no caption before a comma");
            if (!texts.context.disc.IsFile(DiscPath(texts.language.folder, entry.file),
                                           texts.File().codePage))
                texts.Error("DOCUMENT", item,
                            "names " + Quoted(entry.file) +
                                ", which is not in the language's folder (documents are never taken from the "
                                "default language's)");
        }
    }
}

// START is opened as ProgramFolder + START + "\" when the model comes from the command line.
void CheckStartProgram(const Texts& texts) {
    const std::string start = texts.Text("SYSTEM", "START");
    const int codePage = texts.File().codePage;
    if (!start.empty() && !texts.context.disc.IsFile(start, codePage) &&
        !texts.context.disc.IsFolder(start, codePage))
        texts.Warning("SYSTEM", "START",
                      "names " + Quoted(start) + ", which is not on the disc: nothing is opened");
}

// The language list shows each language by its name in this file: one finding for all that are
// missing, however many languages the model has.
void CheckLanguageNames(const Texts& texts) {
    std::vector<std::string> missing;
    for (const LanguageFolder& other : texts.model.languages) {
        if (!texts.File().Has("LANGUAGE", other.code))
            missing.push_back(other.code);
        else if (texts.Text("LANGUAGE", other.code).empty())
            texts.Error("LANGUAGE", other.code, "is empty");
        else
            ReportLiteralConversion(texts, "LANGUAGE", other.code, texts.Text("LANGUAGE", other.code), false);
    }
    if (missing.empty())
        return;
    constexpr size_t kNamed = 5;
    std::string codes;
    for (size_t i = 0; i < missing.size() && i < kNamed; ++i)
        codes += (i == 0 ? "" : ", ") + missing[i];
    if (missing.size() > kNamed)
        codes += " and " + std::to_string(missing.size() - kNamed) + " more";
    texts.context.findings.Error(texts.File().shown, texts.File().store.LineOf("LANGUAGE"),
                                 "[LANGUAGE] has no name for " +
                                     (missing.size() == 1 ? std::string("language ") : "languages ") + codes +
                                     ": the language list shows an empty item for each");
}

} // namespace

ScreensInUse FindScreensInUse(const ModelFolder& model, const LanguageFolder& language) {
    const DiscIniFile& texts = language.texts;
    ScreensInUse screens;
    const bool standard = !texts.Text("STANDARD", "OPTION").empty();
    const bool custom = !texts.Text("CUSTOM", "OPTION").empty();
    screens.installTypeScreen = standard && custom;
    if (screens.installTypeScreen) {
        screens.typeSections = {"STANDARD", "CUSTOM"};
        screens.compact =
            !SplitStylePrefix(texts.Text("SOFTWARE", "COMPACT"), texts.store.LeadBytes()).text.empty();
        if (screens.compact)
            screens.typeSections.push_back("COMPACT");
    } else {
        screens.typeSections = {custom ? "CUSTOM" : "STANDARD"};
    }
    auto apLanguages = model.ap.store.Sections().find("LANGUAGE");
    screens.languageList =
        apLanguages != model.ap.store.Sections().end() && ShowsLanguageList(apLanguages->second);
    screens.acrobat = !texts.Text("INSTALL", "ACROBAT EXE").empty();
    return screens;
}

void CheckLanguage(DiscContext& context, const ModelFolder& model, const LanguageFolder& language) {
    if (!language.texts.loaded)
        return;
    Texts texts{context, model, language};
    ScreensInUse screens = FindScreensInUse(model, language);
    const ScreensInUse used = screens;

    RequireText(texts, "SYSTEM", "TITLE", kModelNames);
    RequireTexts(texts, "SYSTEM", {"EXIT", "BACK"}, kStyled);
    if (texts.File().Has("SYSTEM", "EXIT") && texts.Shown("SYSTEM", "EXIT").find(',') == std::string::npos)
        texts.Warning("SYSTEM", "EXIT",
                      "has no comma between the tooltip and the exit question: the tooltip is empty");
    RequireTexts(texts, "INSTALL",
                 {"SOFTWARE", "SOFTWARE TEXT", "ACROBAT", "BROWSECD", "BROWSECD TEXT", "DOCUMENTS",
                  "DOCUMENTS TEXT", "WWW"},
                 kStyled);
    RequireText(texts, "INSTALL", "STATICTEXT", kStyled | kModelNames);
    CheckStartProgram(texts);
    if (screens.acrobat) {
        RequireTexts(texts, "INSTALL", {"ACROBAT TEXT", "ACROBAT INSTALLED TEXT"}, kStyled);
        CheckInstallRecord(context, language.texts, "INSTALL", "ACROBAT EXE", RecordKind::Application,
                           ReadDecimal(language.code));
    }
    if (screens.languageList) {
        RequireTexts(texts, "INSTALL", {"LANGUAGE", "LANGUAGE ICON"}, kStyled);
        CheckLanguageNames(texts);
    }
    CheckDocuments(texts);

    if (screens.installTypeScreen) {
        RequireTexts(texts, "SOFTWARE", {"STANDARD", "CUSTOM", "STANDARD TEXT", "CUSTOM TEXT", "STATICTEXT"},
                     kStyled);
        RequireText(texts, "SOFTWARE", "COMPACT", kStyled | kMayBeEmpty);
        if (screens.compact)
            RequireText(texts, "SOFTWARE", "COMPACT TEXT", kStyled);
    }
    RequireText(texts, "SOFTWARE", "CHANGCD", kFilled);
    CheckDiscPrompt(texts);
    for (const std::string& section : used.typeSections)
        CheckTypeSection(texts, section, used, screens);

    screens.restart =
        screens.restart || AsksForRestart(model.ap.Text("DEVICE", "INSTALL"), model.ap.store.LeadBytes());
    if (screens.restart) {
        RequireText(texts, "REBOOT", "CAPTION", kModelNames);
        RequireTexts(texts, "REBOOT",
                     {"DESCRPTION-TOP", "DESCRPTION-BOTTOM", "RESTART-YES", "RESTART-NO", "BUTTON TEXT"},
                     kPlain);
    }
    CheckPictures(context, model, language, screens);
}
