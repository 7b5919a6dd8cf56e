#include "install/config/InstallerMacros.h"

#include "install/app/Globals.h"
#include "install/config/DecimalText.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Languages.h"
#include "install/config/MachineFolders.h"
#include "install/config/Macros.h"
#include "install/config/Stores.h"

std::string ExpandMacros(std::string& record) {
    MacroValues values;
    values.windowsDrive = WindowsDrive();
    values.programFiles = ProgramFilesFolder(values.windowsDrive);
    values.installPath = InstallPath;
    values.languageCode = ReadDecimal(LanguageCode);
    const std::string* language = ApStore.Find("LANGUAGE", LanguageCode);
    values.languageSecond = language ? LanguageSecondValue(*language, AnsiLeadBytes()) : std::string();
    return ExpandMacros(record, values, AnsiLeadBytes());
}

void ExpandInstallPath(std::string& path) {
    const std::string drive = SystemDrive();
    ExpandInstallPath(path, drive, ProgramFilesFolder(drive), AnsiLeadBytes());
}

void ExpandModelNames(std::string& text, const std::string& model) {
    ExpandModelNames(text, ModelStore.Value(model, LanguageCode), AnsiLeadBytes());
}
