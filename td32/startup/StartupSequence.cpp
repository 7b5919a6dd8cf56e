#include "td32/startup/StartupSequence.h"

#include "td32/definitions/AppDefinition.h"
#include "td32/panel/PanelButtons.h"
#include "td32/panel/PanelWindow.h"
#include "td32/registry/RegistryReference.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/InstanceBlock.h"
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

// A path beside the program; false when it does not fit.
bool BesideProgram(const char* file, char (&path)[PathCapacity]) {
    int written = std::snprintf(path, sizeof path, "%s%s", ModuleFolder, file);
    return written >= 0 && static_cast<size_t>(written) < sizeof path;
}

// Loads the library only when the file is there, so a missing one is never searched for elsewhere.
HMODULE LoadIfPresent(const char* path) {
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    CloseHandle(file);
    return LoadLibraryA(path);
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

// Everything from the paths to the message loop's end, for the one instance.
int StartAndRun(int showCommand, bool startHidden) {
    char moduleIni[PathCapacity];
    FindPaths(moduleIni);
    GetPrivateProfileStringA("System", "regString", "", RegPrefix, sizeof RegPrefix, moduleIni);
    GetPrivateProfileStringA("System", "REG_KESTRIX", "", MfpRoot, sizeof MfpRoot, moduleIni);

    if (!FindScanner()) {
        ShowStartupFailure(RegistriesMissingText, BuiltInCaption);
        return 0;
    }
    ReadString(TrigdeskKey, "Name", Caption, sizeof Caption);

    char resourcePath[PathCapacity] = "";
    if (BesideProgram(RESOURCE_LIBRARY_FILE, resourcePath)) {
        ResourceLibrary = LoadIfPresent(resourcePath);
    }
    if (ResourceLibrary == nullptr) {
        ShowStartupFailure(ResourceFileMissingFormat, resourcePath, Caption);
        CloseKeys();
        return 0;
    }
    LoadStringA(ResourceLibrary, IDS_MISSING_COMPONENT, MissingComponentFormat,
                sizeof MissingComponentFormat);

    char skinPath[PathCapacity] = "";
    if (BesideProgram(SKIN_LIBRARY_FILE, skinPath)) {
        SkinLibrary = LoadIfPresent(skinPath);
    }
    StartMusic();
    if (SkinLibrary == nullptr) {
        ShowStartupFailure(MissingComponentFormat, skinPath, Caption);
        UnloadResourcesAndCloseKeys();
        return 0;
    }
    Vdxcomm_Dispatcher = LookUpExport<SkinDispatcherProc>(SkinLibrary, SKIN_DISPATCHER_EXPORT);
    Vdxcomm_CreateDialog = LookUpExport<SkinCreateDialogProc>(SkinLibrary, SKIN_CREATE_DIALOG_EXPORT);
    Vdxcomm_DestroyDialog = LookUpExport<SkinDestroyDialogProc>(SkinLibrary, SKIN_DESTROY_DIALOG_EXPORT);
    if (Vdxcomm_Dispatcher == nullptr || Vdxcomm_CreateDialog == nullptr ||
        Vdxcomm_DestroyDialog == nullptr) {
        ShowStartupFailure(MissingComponentFormat, skinPath, Caption);
        FreeLibrary(SkinLibrary);
        UnloadResourcesAndCloseKeys();
        return 0;
    }
    DispatcherBlock open = {SkinOpen, nullptr, nullptr, nullptr, 0, 1, nullptr};
    if (Vdxcomm_Dispatcher(&open) != 0 || open.result == nullptr) {
        ShowStartupFailure(MissingComponentFormat, skinPath, Caption);
        UnloadSkinAndResources();
        return 0;
    }
    ScannerMessage = static_cast<const SkinLibraryInfo*>(open.result)->scannerMessage;

    char scannerPath[PathCapacity] = "";
    if (BesideProgram(SCANNER_LIBRARY_FILE, scannerPath)) {
        ScannerLibrary = LoadIfPresent(scannerPath);
    }
    ScannerCommander = ScannerLibrary != nullptr
                           ? LookUpExport<ScannerCommanderProc>(ScannerLibrary, SCANNER_COMMANDER_EXPORT)
                           : nullptr;
    if (ScannerCommander == nullptr) {
        ShowStartupFailure(MissingComponentFormat, scannerPath, Caption);
        if (ScannerLibrary != nullptr) {
            FreeLibrary(ScannerLibrary);
            ScannerLibrary = nullptr;
        }
        UnloadSkinAndResources();
        return 0;
    }
    char scannerErrorFormat[PathCapacity] = "";
    LoadStringA(ResourceLibrary, IDS_SCANNER_FAILURE, scannerErrorFormat, sizeof scannerErrorFormat);
    std::snprintf(ScannerErrorText, sizeof ScannerErrorText, "%s",
                  FormatWithText(scannerErrorFormat, ProductName).c_str());

    BringUpResult bringUp = BringScannerUp();
    if (bringUp != BringUpResult::Ready) {
        ShowStartupFailure(ScannerErrorText, Caption);
        CloseFailedScanner(bringUp);
        FreeLibrary(ScannerLibrary);
        ScannerLibrary = nullptr;
        UnloadSkinAndResources();
        return 0;
    }

    DetectReplacer();
    LoadMenus();
    RegisterPanelClass();
    HWND panel = Vdxcomm_CreateDialog(ProgramInstance, ResourceLibrary, IDD_PANEL, nullptr, nullptr, 0, 0);
    SetRunningPanel(panel);
    // A panel without buttons has ended itself during its creation.
    if (panel != nullptr) {
        LayoutPanel();
        CreatePanelButtons(panel);
        ShowWindow(panel, startHidden || ReplacerMode ? SW_HIDE : showCommand);
        UpdateWindow(panel);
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
