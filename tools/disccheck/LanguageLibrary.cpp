#include "tools/disccheck/LanguageLibrary.h"

#include "tools/disccheck/PeResources.h"

#include <algorithm>
#include <cctype>

namespace {

// The dialog templates the screens are created from and the documents screen's menu.
const std::vector<uint16_t> kDialogs = {102, 169, 170, 173, 182, 183, 184};
constexpr uint16_t kDocumentMenu = 178;
constexpr uint16_t kSelectionDialog = 170;
constexpr uint32_t kApplicationRowTemplate = 1015;
constexpr uint32_t kNeededLabel = 1028;
constexpr uint32_t kNoFailCreate = 0x10; // DS_NOFAILCREATE: a control that fails is left out

// A frame or label that no screen reaches has the id -1, in 16 bits in the DIALOG form.
bool ReachedByScreens(uint32_t id) {
    return id != 0xFFFF && id != 0xFFFFFFFF;
}

RowLayout RowLayoutOf(const DialogTemplate& dialog) {
    const auto control = [&](uint32_t id) {
        return std::find_if(dialog.controls.begin(), dialog.controls.end(),
                            [id](const DialogControl& c) { return c.id == id; });
    };
    const auto row = control(kApplicationRowTemplate), label = control(kNeededLabel);
    if (!dialog.problem.empty() || row == dialog.controls.end() || label == dialog.controls.end() ||
        row->rect.height <= 0)
        return RowLayout();
    return {true, row->rect.y, row->rect.height, label->rect.y};
}

std::string Lower(const std::u16string& name) {
    std::string lower;
    for (char16_t unit : name)
        lower += unit < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(unit))) : '?';
    return lower;
}

// The system's own control classes, and those the installer's common-controls initialisation
// (the Windows 95 classes) registers before any screen is made.
bool InstallerHasClass(const DialogControl& control) {
    if (control.className.empty())
        return control.classOrdinal >= 0x80 && control.classOrdinal <= 0x85;
    static const char* const kClasses[] = {"button",
                                           "edit",
                                           "static",
                                           "listbox",
                                           "scrollbar",
                                           "combobox",
                                           "syslistview32",
                                           "sysheader32",
                                           "systreeview32",
                                           "toolbarwindow32",
                                           "msctls_statusbar32",
                                           "msctls_trackbar32",
                                           "tooltips_class32",
                                           "systabcontrol32",
                                           "msctls_updown32",
                                           "msctls_progress32",
                                           "msctls_hotkey32",
                                           "sysanimate32"};
    const std::string name = Lower(control.className);
    return std::any_of(std::begin(kClasses), std::end(kClasses), [&](const char* c) { return name == c; });
}

std::string ClassShown(const DialogControl& control) {
    if (control.className.empty())
        return "number " + std::to_string(control.classOrdinal);
    std::string shown;
    for (char16_t unit : control.className)
        shown += unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?';
    return "\"" + shown + "\"";
}

// What keeps the dialog manager from making the screen out of the template.
void CheckTemplate(uint16_t id, const DialogTemplate& dialog, LanguageLibraryReport& report) {
    const std::string name = "dialog " + std::to_string(id);
    if (!dialog.problem.empty()) {
        report.findings.push_back({Severity::Error, name + " " + dialog.problem +
                                                        ": the installer cannot make its screen from it"});
        return;
    }
    if (!dialog.className.empty())
        report.findings.push_back({Severity::Error, name + " names a window class of its own, which the "
                                                           "installer does not register: it cannot make "
                                                           "the screen"});
    for (const DialogControl& control : dialog.controls) {
        if (InstallerHasClass(control))
            continue;
        const bool leftOut = dialog.style & kNoFailCreate;
        report.findings.push_back(
            {leftOut ? Severity::Warning : Severity::Error,
             name + ": control " + std::to_string(control.id) + " is of the window class " +
                 ClassShown(control) + ", which the installer does not register: " +
                 (leftOut ? "the screen shows without it" : "it cannot make the screen")});
    }
}

// Libraries that every Windows the installer runs on has in its system folder.
bool IsSystemLibrary(const std::string& library) {
    static const char* const kLibraries[] = {"kernel32.dll", "user32.dll",   "gdi32.dll",   "advapi32.dll",
                                             "ntdll.dll",    "msvcrt.dll",   "shell32.dll", "comctl32.dll",
                                             "ole32.dll",    "oleaut32.dll", "version.dll"};
    std::string lower = library;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::any_of(std::begin(kLibraries), std::end(kLibraries),
                       [&](const char* l) { return lower == l; });
}

} // namespace

ProgramTemplates ReadProgramTemplates(const std::string& file) {
    ProgramTemplates program;
    PeResources resources(file);
    for (const auto& [key, data] : resources.Find({{kResourceDialog, kDialogs}})) {
        const uint16_t id = key.second;
        const DialogTemplate dialog = ReadDialogTemplate(data);
        if (!dialog.problem.empty())
            continue;
        if (id == kSelectionDialog)
            program.rows = RowLayoutOf(dialog);
        for (const DialogControl& control : dialog.controls)
            if (ReachedByScreens(control.id))
                program.controls[id].push_back(control.id);
    }
    return program;
}

LanguageLibraryReport CheckLanguageLibrary(const std::string& file, const ProgramTemplates& program) {
    LanguageLibraryReport report;
    const auto notUsed = [&](const std::string& problem) {
        report.findings.push_back(
            {Severity::Error, problem + ": the installer switches to the default language"});
        return report;
    };
    PeResources resources(file);
    switch (resources.Verdict()) {
    case PeVerdict::NotPe:
        return notUsed("is not a Windows library");
    case PeVerdict::NotThirtyTwoBit:
        return notUsed("is not a 32-bit library, which the 32-bit installer cannot load");
    case PeVerdict::BrokenResources:
        return notUsed("has a resource directory that runs past the end of the file");
    case PeVerdict::Read:
        break;
    }
    const std::optional<std::vector<std::string>> imports = resources.ImportedLibraries();
    if (!imports)
        return notUsed("has an import table that runs past the end of the file, which Windows does not load");
    const PeResources::Found found =
        resources.Find({{kResourceDialog, kDialogs}, {kResourceMenu, {kDocumentMenu}}});
    if (resources.Verdict() == PeVerdict::BrokenResources)
        return notUsed("has a resource directory that runs past the end of the file");
    std::string missing;
    for (uint16_t id : kDialogs)
        if (!found.count({kResourceDialog, id}))
            missing += (missing.empty() ? "dialog " : ", dialog ") + std::to_string(id);
    const auto menu = found.find({kResourceMenu, kDocumentMenu});
    if (menu == found.end())
        missing += (missing.empty() ? "menu " : ", menu ") + std::to_string(kDocumentMenu);
    if (!missing.empty())
        return notUsed("lacks " + missing + " of the installer's screens");

    report.used = true;
    std::string unknown;
    for (const std::string& library : *imports)
        if (!IsSystemLibrary(library))
            unknown += (unknown.empty() ? "" : ", ") + library;
    if (!unknown.empty())
        report.findings.push_back(
            {Severity::Warning,
             "needs " + unknown +
                 ", which Windows looks for in its system folder only: whether it loads could not be "
                 "checked (when it does not, the installer switches to the default language)"});
    for (const auto& [key, data] : found) {
        if (key.first != kResourceDialog)
            continue;
        const uint16_t id = key.second;
        const DialogTemplate dialog = ReadDialogTemplate(data);
        CheckTemplate(id, dialog, report);
        const auto built = program.controls.find(id);
        if (built != program.controls.end() && dialog.problem.empty()) {
            std::string lacking;
            int count = 0;
            for (uint32_t control : built->second)
                if (std::none_of(dialog.controls.begin(), dialog.controls.end(),
                                 [control](const DialogControl& c) { return c.id == control; }))
                    lacking += (count++ == 0 ? "" : ", ") + std::to_string(control);
            if (count > 0)
                report.findings.push_back(
                    {Severity::Error, "dialog " + std::to_string(id) + " lacks " +
                                          (count == 1 ? "control " : "controls ") + lacking +
                                          " of the installer's screen: the screen shows without " +
                                          (count == 1 ? "it" : "them")});
        }
        if (id == kSelectionDialog) {
            report.rows = RowLayoutOf(dialog);
            if (!report.rows.known && dialog.problem.empty())
                report.findings.push_back({Severity::Warning,
                                           "dialog 170 has no application row template (control 1015, with a "
                                           "height) or no needed-space label (control 1028): whether the "
                                           "application rows fit could not be checked"});
        }
    }
    bool firstIsPopup = false;
    const std::string menuProblem = MenuTemplateProblem(menu->second, firstIsPopup);
    if (!menuProblem.empty() || !firstIsPopup)
        report.findings.push_back(
            {Severity::Error, "menu 178 " +
                                  (menuProblem.empty() ? "has no submenu as its first item" : menuProblem) +
                                  ": the documents screen's buttons open no list of documents"});
    return report;
}
