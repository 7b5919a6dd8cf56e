#include "td32/startup/StartupSequence.h"

#include "td32/definitions/AppDefinition.h"
#include "td32/panel/PanelButtons.h"
#include "td32/panel/PanelWindow.h"
#include "td32/panel/TrayIcon.h"
#include "td32/registry/RegistryReference.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/InstanceBlock.h"
#include "td32/startup/ProgramFiles.h"
#include "td32/startup/ProgramState.h"
#include "td32/startup/ScannerBringUp.h"
#include "td32/startup/ScannerSearch.h"
#include "td32/startup/StartSwitches.h"
#include "td32/startup/MessageText.h"
#include "td32/startup/StartupFailure.h"

#include "components/td32res/Td32ResIds.h"

#include <cstdio>
#include <cstring>

namespace {

const char BuiltInCaption[] = "Trigdesk";
const char RegistriesMissingText[] =
    "Program has not been installed successfully and unable to find the necessary registries.";
const char ResourceFileMissingFormat[] =
    "Program has not been installed successfully and unable to find the necessary resource file\n%s";
const WPARAM ExitWithoutQuestion = MAKEWPARAM(ID_EXIT, 1);
const uint16_t MusicSettings[4] = {0, 9, 1, 0};

// Ends a running instance: it must not be busy with a scanner button, and leaves the tray first.
int RunQuitMode() {
    HWND panel = RunningPanel();
    if (panel == nullptr) {
        return 0;
    }
    if (InstanceBlock->busy != 0) {
        return -1;
    }
    if (InstanceBlock->trayShown != 0) {
        PostMessageA(panel, WM_CLOSE, 0, 0);
    }
    PostMessageA(panel, WM_COMMAND, ExitWithoutQuestion, 0);
    return 0;
}

void HandOverToRunningPanel() {
    if (HWND panel = RunningPanel()) {
        PostMessageA(panel, WM_COMMAND, ID_OPEN, 0);
    }
}

// ModuleFolder from the long path; Module.ini from the folder of the short (8.3) path.
void FindPaths(char (&moduleIni)[PathCapacity]) {
    char longPath[PathCapacity] = "";
    GetModuleFileNameA(nullptr, longPath, sizeof longPath);
    char shortPath[PathCapacity] = "";
    if (GetShortPathNameA(longPath, shortPath, sizeof shortPath) == 0 ||
        std::strlen(shortPath) >= sizeof shortPath) {
        std::snprintf(shortPath, sizeof shortPath, "%s", longPath);
    }
    std::snprintf(ModuleFolder, sizeof ModuleFolder, "%s", longPath);
    if (char* lastSlash = std::strrchr(ModuleFolder, '\\')) {
        lastSlash[1] = '\0';
    }
    if (char* lastSlash = std::strrchr(shortPath, '\\')) {
        lastSlash[1] = '\0';
    }
    std::snprintf(moduleIni, sizeof moduleIni, "%sModule.ini", shortPath);
}

void StartMusic() {
    char path[PathCapacity];
    if (!BesideProgram(MUSIC_LIBRARY_FILE, path)) {
        return;
    }
    MusicLibrary = LoadIfPresent(path);
    if (MusicLibrary == nullptr) {
        return;
    }
    auto table = LookUpExport<MusicTableProc>(MusicLibrary, MUSIC_EXPORT);
    if (table == nullptr) {
        FreeLibrary(MusicLibrary);
        MusicLibrary = nullptr;
        return;
    }
    const MusicFunctionTable* functions = table();
    if (functions != nullptr && functions->initialise != nullptr) {
        functions->initialise(MusicSettings);
    }
}

void CloseKeys() {
    RegCloseKey(ScannerKey);
    RegCloseKey(TrigdeskKey);
    if (ReplacerMode) {
        RegCloseKey(ReplacerKey);
    }
}

void UnloadResourcesAndCloseKeys() {
    FreeLibrary(ResourceLibrary);
    CloseKeys();
}

void CloseSkinLibrary() {
    DispatchSkin(SkinClose, nullptr, 0, 1);
}

void UnloadSkinAndResources() {
    CloseSkinLibrary();
    FreeLibrary(SkinLibrary);
    UnloadResourcesAndCloseKeys();
}

void DetectReplacer() {
    HKEY replacer = nullptr;
    if (RegOpenKeyExA(TrigdeskKey, "Replacer", 0, KEY_READ | KEY_WRITE, &replacer) != ERROR_SUCCESS) {
        return;
    }
    char program[PathCapacity] = "";
    if (ReadString(replacer, "Program", program, sizeof program) && ProgramExists(program)) {
        ReplacerKey = replacer;
        ReplacerMode = true;
        return;
    }
    RegCloseKey(replacer);
}

void LoadMenus() {
    PanelMenuBar = LoadMenuA(ResourceLibrary, MAKEINTRESOURCEA(IDM_PANEL));
    TrayMenuBar = LoadMenuA(ResourceLibrary, MAKEINTRESOURCEA(IDM_TRAY));
    PanelMenu = GetSubMenu(PanelMenuBar, 0);
    TrayMenu = GetSubMenu(TrayMenuBar, 0);
    if (!HasMfpFeature()) {
        DeleteMenu(PanelMenu, ID_BUTTON_DETECT, MF_BYCOMMAND);
        DeleteMenu(TrayMenu, ID_BUTTON_DETECT, MF_BYCOMMAND);
    }
}

void RegisterPanelClass() {
    WNDCLASSEXA panelClass = {};
    panelClass.cbSize = sizeof panelClass;
    panelClass.lpfnWndProc = PanelWindowProc;
    panelClass.cbWndExtra = DLGWINDOWEXTRA;
    panelClass.hInstance = ProgramInstance;
    panelClass.hIcon = LoadIconA(ResourceLibrary, MAKEINTRESOURCEA(IDI_TD32));
    panelClass.hIconSm = LoadIconA(ProgramInstance, MAKEINTRESOURCEA(IDI_TD32));
    panelClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    panelClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    panelClass.lpszClassName = PanelClassName;
    RegisterClassExA(&panelClass);
}

void RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void ShutDown(HWND panel) {
    ReleaseDefinitions(PanelDefinitions);
    CloseSkinLibrary();
    if (ScannerLibrary != nullptr) {
        SendScannerCommand(StartupCommandBlock, ScannerCloseDriver);
        FreeLibrary(ScannerLibrary);
        ScannerLibrary = nullptr;
    }
    FreeLibrary(SkinLibrary);
    DestroyMenu(PanelMenuBar);
    DestroyMenu(TrayMenuBar);
    FreeLibrary(ResourceLibrary);
    CloseKeys();
    // Starts after this one must not find a panel that is gone.
    if (panel != nullptr && RunningPanel() == panel) {
        SetRunningPanel(nullptr);
        InstanceBlock->trayShown = 0;
    }
}

// The phases of the start-up, in their order. Each one that fails shows why (unless quiet),
// releases what the phases before it acquired and ends the start.

bool FindScannerFromModuleIni() {
    char moduleIni[PathCapacity];
    FindPaths(moduleIni);
    GetPrivateProfileStringA("System", "regString", "", RegPrefix, sizeof RegPrefix, moduleIni);
    GetPrivateProfileStringA("System", "REG_KESTRIX", "", MfpRoot, sizeof MfpRoot, moduleIni);
    if (!FindScanner()) {
        ShowStartupFailure(RegistriesMissingText, BuiltInCaption);
        return false;
    }
    ReadString(TrigdeskKey, "Name", Caption, sizeof Caption);
    return true;
}

bool LoadResourceLibrary() {
    char path[PathCapacity] = "";
    if (BesideProgram(RESOURCE_LIBRARY_FILE, path)) {
        ResourceLibrary = LoadIfPresent(path);
    }
    if (ResourceLibrary == nullptr) {
        ShowStartupFailure(ResourceFileMissingFormat, path, Caption);
        CloseKeys();
        return false;
    }
    LoadStringA(ResourceLibrary, IDS_MISSING_COMPONENT, MissingComponentFormat,
                sizeof MissingComponentFormat);
    return true;
}

// The skin library, opened; the music library is loaded on the way.
bool OpenSkinLibrary() {
    char path[PathCapacity] = "";
    if (BesideProgram(SKIN_LIBRARY_FILE, path)) {
        SkinLibrary = LoadIfPresent(path);
    }
    StartMusic();
    if (SkinLibrary == nullptr) {
        ShowStartupFailure(MissingComponentFormat, path, Caption);
        UnloadResourcesAndCloseKeys();
        return false;
    }
    Vdxcomm_Dispatcher = LookUpExport<SkinDispatcherProc>(SkinLibrary, SKIN_DISPATCHER_EXPORT);
    Vdxcomm_CreateDialog = LookUpExport<SkinCreateDialogProc>(SkinLibrary, SKIN_CREATE_DIALOG_EXPORT);
    Vdxcomm_DestroyDialog = LookUpExport<SkinDestroyDialogProc>(SkinLibrary, SKIN_DESTROY_DIALOG_EXPORT);
    if (Vdxcomm_Dispatcher == nullptr || Vdxcomm_CreateDialog == nullptr ||
        Vdxcomm_DestroyDialog == nullptr) {
        ShowStartupFailure(MissingComponentFormat, path, Caption);
        FreeLibrary(SkinLibrary);
        UnloadResourcesAndCloseKeys();
        return false;
    }
    DispatcherBlock open = {SkinOpen, nullptr, nullptr, nullptr, 0, 1, nullptr};
    if (Vdxcomm_Dispatcher(&open) != 0 || open.result == nullptr) {
        ShowStartupFailure(MissingComponentFormat, path, Caption);
        UnloadSkinAndResources();
        return false;
    }
    ScannerMessage = static_cast<const SkinLibraryInfo*>(open.result)->scannerMessage;
    return true;
}

bool LoadScannerDriver() {
    char path[PathCapacity] = "";
    if (BesideProgram(SCANNER_LIBRARY_FILE, path)) {
        ScannerLibrary = LoadIfPresent(path);
    }
    ScannerCommander = ScannerLibrary != nullptr
                           ? LookUpExport<ScannerCommanderProc>(ScannerLibrary, SCANNER_COMMANDER_EXPORT)
                           : nullptr;
    if (ScannerCommander == nullptr) {
        ShowStartupFailure(MissingComponentFormat, path, Caption);
        if (ScannerLibrary != nullptr) {
            FreeLibrary(ScannerLibrary);
            ScannerLibrary = nullptr;
        }
        UnloadSkinAndResources();
        return false;
    }
    char scannerErrorFormat[PathCapacity] = "";
    LoadStringA(ResourceLibrary, IDS_SCANNER_FAILURE, scannerErrorFormat, sizeof scannerErrorFormat);
    std::snprintf(ScannerErrorText, sizeof ScannerErrorText, "%s",
                  FormatWithText(scannerErrorFormat, ProductName).c_str());
    return true;
}

bool BringUpScanner() {
    BringUpResult bringUp = BringScannerUp();
    if (bringUp == BringUpResult::Ready) {
        return true;
    }
    ShowStartupFailure(ScannerErrorText, Caption);
    CloseFailedScanner(bringUp);
    FreeLibrary(ScannerLibrary);
    ScannerLibrary = nullptr;
    UnloadSkinAndResources();
    return false;
}

// The replacer, the menus and the panel's window class.
void PreparePanel() {
    DetectReplacer();
    LoadMenus();
    RegisterPanelClass();
}

// The panel made by the skin library, whose creation loads the definitions; null when it has
// ended itself for want of a panel definition.
HWND CreatePanel() {
    HWND panel = Vdxcomm_CreateDialog(ProgramInstance, ResourceLibrary, IDD_PANEL, nullptr, nullptr, 0, 0);
    if (panel != nullptr && !IsWindow(panel)) {
        panel = nullptr;
    }
    SetRunningPanel(panel);
    if (panel != nullptr) {
        RemoveTemplatePlaceholders(panel);
        LayoutPanel();
        ListenForTaskbarCreated(panel);
        CreatePanelButtons(panel);
    }
    return panel;
}

void ShowPanel(HWND panel, int showCommand, bool startHidden) {
    ShowWindow(panel, startHidden || ReplacerMode ? SW_HIDE : showCommand);
    UpdateWindow(panel);
}

// Everything from the paths to the message loop's end, for the one instance.
int StartAndRun(int showCommand, bool startHidden) {
    if (!FindScannerFromModuleIni() || !LoadResourceLibrary() || !OpenSkinLibrary() || !LoadScannerDriver() ||
        !BringUpScanner()) {
        return 0;
    }
    PreparePanel();
    HWND panel = CreatePanel();
    if (panel != nullptr) {
        ShowPanel(panel, showCommand, startHidden);
        RunMessageLoop();
    }
    ShutDown(panel);
    return 0;
}

} // namespace

int RunButtonManager(HINSTANCE instance, const char* arguments, int showCommand) {
    ProgramInstance = instance;
    StartSwitches switches = ParseStartSwitches(arguments);
    StartupQuiet = switches.quiet;
    OpenInstanceBlock();
    if (switches.quitMode) {
        return RunQuitMode();
    }
    if (!ClaimSingleInstance()) {
        HandOverToRunningPanel();
        return 0;
    }
    return StartAndRun(showCommand, switches.startHidden);
}
