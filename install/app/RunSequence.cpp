#include "install/app/RunSequence.h"

#include "framework/ThreadMessages.h"
#include "install/app/CommandSwitches.h"
#include "install/app/Globals.h"
#include "install/app/InstallApp.h"
#include "install/app/InstallLog.h"
#include "install/app/LoggedMessageBox.h"
#include "install/app/StartupLog.h"
#include "install/app/UnattendedExit.h"
#include "install/app/UnattendedRun.h"
#include "install/config/CaptionText.h"
#include "install/config/CommaParts.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/LanguageCodes.h"
#include "install/config/MultiByteText.h"
#include "install/config/Stores.h"
#include "install/controls/SharedCursor.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/detect/NoScanner.h"
#include "install/detect/PlatformCode.h"
#include "install/detect/ShellOpen.h"
#include "install/res/ResourceIds.h"
#include "install/screens/CompleteDlg.h"
#include "install/screens/InstallDlg.h"
#include "install/screens/ScreenCreation.h"

namespace {

// A "scanner not found" box of an earlier start that is still open would confuse the user.
void CloseLeftOverNotFoundBox() {
    const std::string text = ModelStore.Value("SCANNER NOT FOUND", LanguageCode);
    const std::string caption = CaptionText(TextBeforeFirstComma(text, AnsiLeadBytes()), AnsiLeadBytes());
    if (caption.empty())
        return;
    if (HWND box = FindWindowA(nullptr, caption.c_str()))
        SendMessageA(box, WM_CLOSE, 0, 0);
}

// The disc's start program, run once before the first main menu when the model came from the
// command line.
void RunStartProgram() {
    const std::string start = LanguageStore.Value("SYSTEM", "START");
    if (start.empty())
        return;
    if (HANDLE process = ShellOpen(ProgramFolder + start + "\\")) {
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
    }
}

// Shows one main menu and pumps the thread's messages until it sets MenuResult. WM_QUIT does not
// end the loop, and there is no dialog navigation between the controls.
void RunMainMenu() {
    InstallPath = ModelStore.Value("INSTALL", "PATH");
    ExpandInstallPath(InstallPath);
    if (!AppIcon) {
        const std::string icon = DataFolder + "install.ico";
        AppIcon = static_cast<HICON>(
            LoadImageA(nullptr, icon.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    }

    auto* menu = new CInstallDlg(nullptr);
    theApp.m_pMainWnd = menu;
    if (CreateScreen(*menu, IDD_MAIN_MENU)) {
        menu->ShowWindow(SW_SHOW);
        SetForegroundWindow(menu->m_hWnd);
        BringWindowToTop(menu->m_hWnd);
        MSG msg;
        while (MenuResult == 0 && GetMessageA(&msg, nullptr, 0, 0) != -1) {
            if (MenuResult != 0)
                break;
            DispatchThreadMessage(msg);
        }
    } else {
        MenuResult = 1; // no main menu template: nothing the user could do
    }
    menu->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    delete menu;
}

// Records the scanner's device key of the model configured last, so it is found on the next start.
void RecordDevice() {
    std::string record = ApStore.Value("DEVICE", "INSTALL");
    ExpandMacros(record);
    CheckInstallKey(record, false, kInstallKeyCreate);
}

bool LoadLoggedConfiguration(LanguageLibraryState& language) {
    const std::string asked = LanguageCode;
    const bool loaded = LoadConfiguration(true, language);
    LogConfiguration(asked, language);
    return loaded;
}

// 0: go on with SelectedModelIndex; 1: stop at once; other: the dialog was closed without a choice.
INT_PTR ChooseModel() {
    if (FoundModels.size() < 2)
        return ModelDlg::kGoOn;
    ModelDlg dialog(FoundModels.size() == 2 ? IDD_MODEL_RADIO : IDD_MODEL_LIST);
    return dialog.DoModal();
}

// The switches' model and language must be the disc's; empty when they are.
std::string DiscProblem(const CommandSwitches& switches) {
    if (!switches.model.empty()) {
        const std::string* folder = ModelStore.Find("MODEL", switches.model);
        if (!folder || !IsModelEntry(switches.model, *folder))
            return "the model " + switches.model + " is not on the disc (Model.ini [MODEL])";
    }
    if (!switches.language.empty() &&
        !ModelStore.Find("SCANNER NOT FOUND", LanguageCodeText(std::stoi(switches.language))))
        return "the language " + switches.language + " is not on the disc (Model.ini [SCANNER NOT FOUND])";
    return std::string();
}

// /model decides where detection found several models or none; one found model stays the one.
void ApplyModelSwitch(const std::string& model) {
    if (model.empty() || FoundModels.size() == 1)
        return;
    LogEvent("models: " + model + " from /model, of " + std::to_string(FoundModels.size()) + " found");
    FoundModels = {model};
    SelectedModelIndex = 0;
}

// A deployment tool watches the process it started: the first installer ends with the code of the
// one that the driver installation started again.
UnattendedResult WaitForRestartedInstaller(HANDLE restarted) {
    WaitForSingleObject(restarted, INFINITE);
    DWORD code = kExitRecordFailed; // the driver is installed: a scanner is there
    GetExitCodeProcess(restarted, &code);
    CloseHandle(restarted);
    return Stopped(static_cast<int>(code),
                   "the installer started again after the driver installation ended so");
}

// The language (the probed one, or /lang's) and the model table, logged as the run's first lines.
struct ModelTable {
    int probedLanguage = 0;
    bool read = false; // Model.ini could be read
};

ModelTable ReadModelTable(const ParsedCommandLine& parsed) {
    const CommandSwitches& switches = parsed.switches;
    ModelTable table;
    table.probedLanguage = ProbeLanguage();
    if (!switches.language.empty()) {
        table.probedLanguage = std::stoi(switches.language);
        LanguageCode = LanguageCodeText(table.probedLanguage);
    }
    ModelStore.Clear();
    table.read = ModelStore.Load(ProgramFolder + "Model.ini");
    FoundModels.clear();
    LogEvent("install.exe started in " + ProgramFolder + " with the command line \"" + parsed.remainder +
             "\"");
    if (switches.language.empty())
        LogLanguageProbe(GetUserDefaultLangID(), table.probedLanguage);
    else
        LogEvent("language " + LanguageCode + " from /lang");
    return table;
}

// Fills FoundModels: the command line's model, else detection, then /model. True when the model
// came from the command line.
bool FindModels(const ParsedCommandLine& parsed, int probedLanguage, LanguageLibraryState& language) {
    const std::string& commandLine = parsed.remainder;
    // Only an exact key names a model (the store's keys are upper case). The lookup adds the command
    // line to the model table when it is none of its keys, and the detection counts that entry: a
    // disc of two models is no small table, since CurrentModel is then not the one model there is.
    // The empty key (an empty command line, or a line without "=") never names a model.
    const std::string& namedFolder = ModelStore.Value("MODEL", commandLine);
    const bool modelFromCommandLine = IsModelEntry(commandLine, namedFolder);

    CloseLeftOverNotFoundBox();

    if (modelFromCommandLine)
        UseCommandLineModel(UpperCase(commandLine, AnsiLeadBytes()), probedLanguage, language);
    else
        DetectModels(commandLine, probedLanguage, language);
    LogModelsFound(modelFromCommandLine);
    ApplyModelSwitch(parsed.switches.model);
    return modelFromCommandLine;
}

// Where no model was found: the no-scanner flow, and how the run ends after it.
UnattendedResult EndWithoutModel(const ParsedCommandLine& parsed, LanguageLibraryState& language) {
    const CommandSwitches& switches = parsed.switches;
    const NoScannerEnd end =
        HandleNoScanner(language, {parsed.switchText, switches.Unattended(), switches.plan});
    if (end.restarted)
        return WaitForRestartedInstaller(end.restarted);
    if (!end.driverInstalledBut.empty())
        return Stopped(kExitRecordFailed, end.driverInstalledBut);
    return Stopped(kExitNoScanner, "no scanner found and no /model");
}

// The configuration of the model chosen (SelectedModelIndex); false when AP.INI cannot be read.
bool LoadChosenModel(LanguageLibraryState& language) {
    DataFolder = ProgramFolder + ModelStore.Value("MODEL", FoundModels[SelectedModelIndex]) + "\\";
    return LoadLoggedConfiguration(language);
}

// The user's run: detection, the model choice, the main menu until the user leaves it, and the
// recording of the device key.
UnattendedResult RunModelInteractively(const ParsedCommandLine& parsed, LanguageLibraryState& language) {
    const ModelTable table = ReadModelTable(parsed);
    const std::string problem = DiscProblem(parsed.switches);
    if (!problem.empty())
        return Stopped(kExitBadSwitch, problem);
    const bool modelFromCommandLine = FindModels(parsed, table.probedLanguage, language);
    if (FoundModels.empty())
        return EndWithoutModel(parsed, language);

    const INT_PTR choice = ChooseModel();
    LogModelChoice(static_cast<int>(choice));
    if (choice == ModelDlg::kGoOn) {
        LoadChosenModel(language);
        if (modelFromCommandLine)
            RunStartProgram();
        const HandCursorHold handCursor;
        do {
            RunMainMenu();
            if (MenuResult == 240) {
                LogEvent("language switched to " + LanguageCode);
                LoadLoggedConfiguration(language);
            } else {
                LoadConfiguration(true, language);
            }
        } while (MenuResult == 240);
    }
    if (choice != ModelDlg::kStop)
        RecordDevice();
    return UnattendedResult();
}

// The deployment's run: the same detection, one model without a choice, the unattended run of its
// list, and the recording of the device key unless the switches did not fit the disc.
UnattendedResult RunModelUnattended(const ParsedCommandLine& parsed, LanguageLibraryState& language) {
    const CommandSwitches& switches = parsed.switches;
    const ModelTable table = ReadModelTable(parsed);
    if (!table.read || ModelStore.Section("MODEL").empty())
        return Stopped(kExitDiscUnreadable, ProgramFolder + "Model.ini cannot be read or lists no model");
    const std::string problem = DiscProblem(switches);
    if (!problem.empty())
        return Stopped(kExitBadSwitch, problem);
    const bool modelFromCommandLine = FindModels(parsed, table.probedLanguage, language);
    if (FoundModels.empty())
        return EndWithoutModel(parsed, language);
    if (FoundModels.size() > 1)
        return Stopped(kExitNoScanner, "several scanners found (" + FoundModelList() + ") and no /model");

    LogModelChoice(ModelDlg::kGoOn);
    if (!LoadChosenModel(language))
        return Stopped(kExitDiscUnreadable, DataFolder + "AP.INI cannot be read");
    const std::string& start = LanguageStore.Value("SYSTEM", "START");
    if (modelFromCommandLine && !start.empty())
        LogEvent("the start program " + start + " is not opened in an unattended run");
    const UnattendedResult result = RunUnattended(switches);
    if (result.stoppedWith != kExitBadSwitch)
        RecordDevice();
    return result;
}

// The run's last line. An unattended run states its exit code and why: a restart that Windows
// refused leaves it needed (3010). The request returns before the restart begins; the line before
// it is there for a process that ends sooner all the same.
int EndRun(UnattendedResult result, bool unattended, bool restart) {
    if (AppIcon) {
        DestroyIcon(AppIcon);
        AppIcon = nullptr;
    }
    if (!unattended) {
        LogEvent("install.exe ends");
        return 0;
    }
    if (restart && result.restartNeeded && ExitCodeOf(result) == kExitRestartNeeded) {
        LogEvent("restart: asking Windows for a planned restart (application installation)");
        const unsigned long error = RestartForInstallation();
        result.restartStarted = error == 0;
        if (error)
            LogEvent("restart: Windows refused the request, " + ErrorWithText(error));
    }
    LogEvent("install.exe ends, " + ExitLine(result));
    return ExitCodeOf(result);
}

} // namespace

int RunSequence(const std::string& commandLine, LanguageLibraryState& language) {
    const ParsedCommandLine parsed = ParseCommandLine(commandLine);
    const CommandSwitches& switches = parsed.switches;
    if (!switches.log.empty())
        SetLogFile(switches.log);
    SetQuietRun(switches.Unattended());
    if (switches.plan)
        KeepInstallKeysUnchanged();

    PlatformCode = QueryPlatformCode();
    LogRunStart(parsed.switchText);
    if (!parsed.error.empty()) {
        ShowMessageBox(nullptr, parsed.error + "\n\n" + CommandSwitchUsage(), "Setup", MB_OK | MB_ICONERROR);
        return EndRun(Stopped(kExitBadSwitch, parsed.error), true, false);
    }
    if (switches.usage) {
        ShowMessageBox(nullptr, CommandSwitchUsage(), "Setup", MB_OK | MB_ICONINFORMATION);
        return EndRun(Stopped(kExitInstalled, "the switches were shown (/?); nothing was run"),
                      switches.Unattended(), false);
    }
    UnattendedResult result = switches.Unattended() ? RunModelUnattended(parsed, language)
                                                    : RunModelInteractively(parsed, language);
    // A switch the disc refuses ends an interactive run with its code as well.
    if (result.stoppedWith == kExitBadSwitch)
        ShowMessageBox(nullptr, result.stopReason, "Setup", MB_OK | MB_ICONERROR);
    // A plan ends with 0 unless its switches are bad; where a real run would stop is part of it.
    // (The plan's own end, code 0, has said what a real run would end with already.)
    if (switches.plan && !result.stopReason.empty() && result.stoppedWith != kExitBadSwitch &&
        result.stoppedWith != kExitInstalled) {
        LogEvent("plan: a real run would end with exit code " + std::to_string(result.stoppedWith) + ": " +
                 result.stopReason);
        result = Stopped(kExitInstalled, "the plan is written; nothing was run");
    }
    return EndRun(result, switches.Unattended() || result.stoppedWith == kExitBadSwitch, switches.restart);
}
