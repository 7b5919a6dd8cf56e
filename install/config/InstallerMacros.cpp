#include "install/config/InstallerMacros.h"

#include "install/app/Globals.h"
#include "install/config/DecimalText.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Languages.h"
#include "install/config/MachineFolders.h"
#include "install/config/Macros.h"
#include "install/config/Stores.h"

MacroValues MachineMacroValues() {
    MacroValues values;
    values.windowsDrive = WindowsDrive();
    values.programFiles = ProgramFilesFolder(values.windowsDrive);
    values.installPath = InstallPath;
    return values;
}

std::string ExpandMacros(std::string& record, MacroValues machine) {
    machine.languageCode = ReadDecimal(LanguageCode);
    const std::string* language = ApStore.Find("LANGUAGE", LanguageCode);
    machine.languageSecond = language ? LanguageSecondValue(*language, AnsiLeadBytes()) : std::string();
    return ExpandMacros(record, machine, AnsiLeadBytes());
}

std::string ExpandMacros(std::string& record) {
    return ExpandMacros(record, MachineMacroValues());
}

void ExpandInstallPath(std::string& path) {
    const std::string drive = SystemDrive();
    ExpandInstallPath(path, drive, ProgramFilesFolder(drive), AnsiLeadBytes());
}

void ExpandModelNames(std::string& text, const std::string& model) {
    ExpandModelNames(text, ModelStore.Value(model, LanguageCode), AnsiLeadBytes());
}
