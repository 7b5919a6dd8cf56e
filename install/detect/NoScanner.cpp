#include "install/detect/NoScanner.h"

#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/app/LoggedMessageBox.h"
#include "install/config/CaptionText.h"
#include "install/config/CommaParts.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/PlatformTable.h"
#include "install/detect/ShellOpen.h"

namespace {

// The driver installer's code for "nothing was installed": the installer then just ends.
constexpr long long kDriverInstallFailed = 0x80000000LL;
// The driver installer's own switches for installing without its wizard, messages or licence page.
constexpr const char* kDriverInstallerQuiet = "/q /se";

// A fixed text, as for the other configuration errors: it names the INI entry at fault.
constexpr const char* kDeviceNotRegistered =
    "[DEVICE] INSTALL: the driver was installed, but the scanner could not be registered.";

// ModelStore [section] of the current language, or of the language that its DEFAULT names.
std::string LocalisedModelText(const char* section) {
    std::string text = ModelStore.Value(section, LanguageCode);
    if (text.empty())
        text = ModelStore.Value(section, ModelStore.Value(section, "DEFAULT"));
    return text;
}

// "caption,message"
void ShowNotFoundBox(const std::string& text) {
    const std::string caption = CaptionText(TextBeforeFirstComma(text, AnsiLeadBytes()), AnsiLeadBytes());
    const std::string message = TextAfterFirstComma(text, AnsiLeadBytes());
    ShowMessageBox(nullptr, message, caption, MB_OK | MB_ICONEXCLAMATION);
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// After the driver installation: the device key is created, and the installer starts again unless
// its main menu is already open (then the user simply goes on there). A key that cannot be created
// would not be found by the restarted installer either, which would install the driver again and
// restart again without end: the user is told instead. The installer started again goes on with
// this run's switches; an unattended run gets its handle to wait for it. An unattended run starts
// its own file again (a renamed copy on a share has no Install.exe), shows no box of the shell's,
// and does not look for a main menu that no user opened for it.
NoScannerEnd RecordDeviceAndRestart(LanguageLibraryState& language, const NoScannerRun& run) {
    NoScannerEnd end;
    LoadConfiguration(true, language);
    std::string record = ApStore.Value("DEVICE", "INSTALL");
    ExpandMacros(record);
    if (CheckInstallKey(record, false, kInstallKeyCreate) != kInstallKeyPresent) {
        ShowMessageBox(nullptr, kDeviceNotRegistered, "Error", MB_OK | MB_ICONERROR);
        if (run.unattended)
            end.driverInstalledBut = kDeviceNotRegistered;
        return end;
    }
    std::string& title = LanguageStore.Value("SYSTEM", "TITLE");
    ExpandModelNames(title, CurrentModel);
    title = CaptionText(title, AnsiLeadBytes()); // as the main menu shows it
    if (!run.unattended && FindWindowA(nullptr, title.c_str()))
        return end;
    std::string program = ProgramFolder + "Install.exe";
    if (run.unattended) {
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, sizeof self);
        program = self;
    }
    LogEvent("starting the installer again" + (run.unattended ? " (" + program + ")" : std::string()) +
             (run.switches.empty() ? std::string() : " with " + run.switches));
    HANDLE process = nullptr;
    const bool started = ShellOpen(program, run.switches, process, run.unattended ? SEE_MASK_FLAG_NO_UI : 0);
    if (!run.unattended) {
        if (process)
            CloseHandle(process);
        return end;
    }
    if (process)
        end.restarted = process;
    else
        end.driverInstalledBut =
            "the driver was installed, but the installer " + program + " could not be started again: " +
            (started ? "the shell gave no process to wait for" : ErrorWithText(GetLastError()));
    return end;
}

} // namespace

NoScannerEnd HandleNoScanner(LanguageLibraryState& language, const NoScannerRun& run) {
    const std::string notFound = LocalisedModelText("SCANNER NOT FOUND");
    if (!IsWindows7Workstation(PlatformCode)) {
        LogEvent("no scanner found: the scanner-not-found box");
        ShowNotFoundBox(notFound);
        return {};
    }

    const std::string demo = LocalisedModelText("WIN7 INSTALL DEMO");
    const std::string installer =
        ProgramFolder + (IsAmd64Platform(PlatformCode) ? "dpinst64.exe" : "dpinst.exe");
    if (SmallModelTable && FileExists(installer)) {
        const std::string parameters = run.unattended ? kDriverInstallerQuiet : "";
        if (run.planOnly) {
            LogEvent("no scanner found: the driver installer " + installer + " " + parameters +
                     " would run, then the installer would start again");
            return {};
        }
        // An installer that could not be started installed nothing either.
        const long long exitCode =
            ShellOpenAndWait(installer, parameters, run.unattended ? SEE_MASK_FLAG_NO_UI : 0);
        const std::string started = "no scanner found: the driver installer " + installer +
                                    (parameters.empty() ? "" : " " + parameters);
        if (exitCode == -1)
            LogEvent(started + " could not be started: " + ErrorWithText(GetLastError()));
        else
            LogEvent(started + " ended with exit code " + std::to_string(exitCode));
        if (exitCode != kDriverInstallFailed && exitCode != -1 && !CurrentModel.empty())
            return RecordDeviceAndRestart(language, run);
        return {};
    }

    if (run.unattended) {
        LogEvent("no scanner found: the driver is to be installed by hand (Device Manager, " + demo +
                 "), which an unattended run does not open");
        return {};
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
    return {};
}
