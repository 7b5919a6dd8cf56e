#include "install/detect/NoScanner.h"

#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/MultiByteText.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/PlatformTable.h"
#include "install/detect/ShellOpen.h"

namespace {

// The driver installer's code for "nothing was installed": the installer then just ends.
constexpr long long kDriverInstallFailed = 0x80000000LL;

// ModelStore [section] of the current language, or of the language that its DEFAULT names.
std::string LocalisedModelText(const char* section) {
    std::string text = ModelStore.Value(section, LanguageCode);
    if (text.empty())
        text = ModelStore.Value(section, ModelStore.Value(section, "DEFAULT"));
    return text;
}

void ShowNotFoundBox(const std::string& text) {
    const size_t comma = FindInText(text, ',', 0, AnsiLeadBytes());
    const std::string caption = text.substr(0, comma);
    const std::string message = comma == std::string::npos ? std::string() : text.substr(comma + 1);
    MessageBoxA(nullptr, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// After the driver installation: the device key now exists, and the installer starts again unless
// its main menu is already open (then the user simply goes on there).
void RecordDeviceAndRestart(LanguageLibraryState& language) {
    LoadConfiguration(true, language);
    std::string record = ApStore.Value("DEVICE", "INSTALL");
    ExpandMacros(record);
    CheckInstallKey(record, false, kInstallKeyCreate);
    std::string& title = LanguageStore.Value("SYSTEM", "TITLE");
    ExpandModelNames(title, CurrentModel);
    if (FindWindowA(nullptr, title.c_str()))
        return;
    if (HANDLE process = ShellOpen(ProgramFolder + "Install.exe"))
        CloseHandle(process);
}

} // namespace

void HandleNoScanner(LanguageLibraryState& language) {
    const std::string notFound = LocalisedModelText("SCANNER NOT FOUND");
    if (!IsWindows7Workstation(PlatformCode)) {
        LogEvent("no scanner found: the scanner-not-found box shown");
        ShowNotFoundBox(notFound);
        return;
    }

    const std::string demo = LocalisedModelText("WIN7 INSTALL DEMO");
    const std::string installer =
        ProgramFolder + (IsAmd64Platform(PlatformCode) ? "dpinst64.exe" : "dpinst.exe");
    if (SmallModelTable && FileExists(installer)) {
        // An installer that could not be started installed nothing either.
        const long long exitCode = ShellOpenAndWait(installer);
        LogEvent("no scanner found: the driver installer " + installer + " ended with exit code " +
                 std::to_string(exitCode));
        if (exitCode != kDriverInstallFailed && exitCode != -1 && !CurrentModel.empty())
            RecordDeviceAndRestart(language);
        return;
    }

    // Several models, or no driver installer: the user installs the driver by hand.
    LogEvent("no scanner found: Device Manager opened for the driver, and " + demo);
    HANDLE process = ShellOpen("devmgmt.msc");
    Sleep(1000);
    if (FileExists(demo)) {
        if (process)
            CloseHandle(process);
        process = ShellOpen(demo);
    } else {
        ShowNotFoundBox(notFound);
    }
    if (process)
        CloseHandle(process);
}
