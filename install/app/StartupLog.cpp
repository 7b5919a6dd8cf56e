#include "install/app/StartupLog.h"

#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/app/InstallerVersion.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"

#include <windows.h>

namespace {

bool DiscKnows(int language) {
    return ModelStore.Find("SCANNER NOT FOUND", LanguageCodeText(language)) != nullptr;
}

// "6.1.7601 Service Pack 1"
std::string WindowsVersionText() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return "unknown";
    std::string text = std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion) +
                       "." + std::to_string(version.dwBuildNumber & 0xFFFF);
    if (version.szCSDVersion[0])
        text += std::string(" ") + version.szCSDVersion;
    return text;
}

// Windows before Vista has no elevation: the token's rights are the user's.
const char* ElevationText() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return "elevation unknown";
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != FALSE;
    CloseHandle(token);
    if (!known)
        return "no elevation on this Windows";
    return elevation.TokenIsElevated ? "elevated" : "not elevated";
}

// The process's error mode as it is now ("; system error boxes off (error mode 0x8003)"), empty
// while it is the default. GetErrorMode is newer than Windows XP: the mode is read back by setting it.
std::string ErrorModeText() {
    const UINT mode = SetErrorMode(0);
    SetErrorMode(mode);
    if (mode == 0)
        return std::string();
    char hex[16];
    wsprintfA(hex, "0x%04X", mode);
    return std::string("; system error boxes off (error mode ") + hex + ")";
}

} // namespace

std::string FoundModelList() {
    std::string list;
    for (const std::string& model : FoundModels)
        list += (list.empty() ? "" : ", ") + model;
    return list;
}

void LogRunStart(const std::string& switchText) {
    LogEvent(std::string("install.exe ") + kInstallerVersion + ", process " +
             std::to_string(GetCurrentProcessId()) + ", Windows " + WindowsVersionText() +
             " (platform code " + std::to_string(PlatformCode) + "), " + ElevationText() +
             ", ANSI code page " + std::to_string(GetACP()) + ", user language " +
             LanguageCodeText(GetUserDefaultLangID()) +
             (switchText.empty() ? std::string() : ", unattended: " + switchText) + ErrorModeText());
}

void LogLanguageProbe(int userLanguage, int probedLanguage) {
    const std::string user = LanguageCodeText(userLanguage);
    const std::string probed = LanguageCodeText(probedLanguage);
    if (userLanguage == probedLanguage && DiscKnows(userLanguage))
        LogEvent("language probe: the user's language " + user + " is in Model.ini [SCANNER NOT FOUND]");
    else if (DiscKnows(probedLanguage))
        LogEvent("language probe: the user's language " + user +
                 " is not in Model.ini [SCANNER NOT FOUND]; its variant " + probed + " is");
    else
        LogEvent("language probe: neither the user's language " + user +
                 " nor a variant of it is in Model.ini [SCANNER NOT FOUND]; " + probed + " stays");
}

void LogModelsFound(bool fromCommandLine) {
    if (fromCommandLine)
        LogEvent("models: " + FoundModelList() + " named on the command line");
    else if (FoundModels.empty())
        LogEvent("models: no model's device key exists: no scanner found");
    else if (ModelStore.Value("INSTALL", "INSTALL MODE") == "1")
        LogEvent("models: Model.ini [INSTALL] INSTALL MODE 1 offers every model: " + FoundModelList());
    else
        LogEvent("models: the device key exists for " + FoundModelList());
}

void LogModelChoice(int choice) {
    if (choice == ModelDlg::kStop)
        LogEvent("model choice: stopped by the user");
    else if (choice != ModelDlg::kGoOn)
        LogEvent("model choice: closed without a choice");
    else if (FoundModels.size() < 2)
        LogEvent("model: " + FoundModels[SelectedModelIndex] + ", the only one found");
    else
        LogEvent("model: " + FoundModels[SelectedModelIndex] + ", chosen by the user from " +
                 std::to_string(FoundModels.size()));
}

void LogConfiguration(const std::string& askedCode, const LanguageLibraryState& language) {
    std::string why;
    if (LanguageCode == askedCode)
        why = "AP.INI [LANGUAGE] lists " + askedCode;
    else if (!ApStore.HasKey("LANGUAGE", askedCode))
        why = "AP.INI [LANGUAGE] has no " + askedCode + ", its DEFAULT is " + LanguageCode;
    else
        why = "the Language.Dll of " + askedCode +
              " did not load or lacks the dialogs, AP.INI [LANGUAGE] DEFAULT is " + LanguageCode;
    char library[MAX_PATH] = "the program's own resources";
    if (language.library)
        GetModuleFileNameA(language.library, library, sizeof library);
    LogEvent("configuration: " + DataFolder + "AP.INI, language " + LanguageCode + " (" + why +
             "); dialogs from " + library + "; texts from " + LanguageFolder() + "Language.ini" +
             (LanguageStore.IsEmpty() ? " (missing: every text is empty)" : ""));
}
