// Starting a definition's program (from a panel button, a key or a scanner button) and its
// property program (from the context menu).
#include "td32/buttons/LaunchCommandLine.h"
#include "td32/buttons/MessagePumpingWait.h"
#include "td32/definitions/ProgramStart.h"
#include "td32/panel/PanelHooks.h"
#include "td32/panel/PanelState.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/InstanceBlock.h"
#include "td32/startup/MessageText.h"
#include "td32/startup/ProgramFiles.h"
#include "td32/startup/ProgramState.h"

namespace {

// The OCR program sends this back as its close notification.
const DWORD OcrCloseNotificationId = 117;
const size_t MessageCapacity = 1024;

// The OCR program is told which window to notify.
void TellOcrProgramThePanel(HWND panel, const AppDefinition& record) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, record.keyPath, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) {
        return;
    }
    char program[PathCapacity] = "";
    if (ReadString(key, "Program", program, sizeof program) && IsOcrProgram(program)) {
        WriteDword(key, "ParentWindowHandle", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(panel)));
        WriteDword(key, "CloseNotificationID", OcrCloseNotificationId);
    }
    RegCloseKey(key);
}

// The scanner must be reachable and ready before a program that scans is started.
bool ScannerIsReady() {
    if (ScannerLibrary == nullptr) {
        return false;
    }
    ScannerCommandBlock block = {};
    if (SendScannerCommand(block, ScannerOpenDevice) != 0) {
        return false;
    }
    const bool ready = SendScannerCommand(block, ScannerCheckReady) == 0;
    SendScannerCommand(block, ScannerCloseDevice);
    return ready;
}

void ShowCannotStart(const char* program) {
    char format[MessageCapacity] = "";
    LoadStringA(ResourceLibrary, IDS_CANNOT_START, format, sizeof format);
    MessageBoxA(nullptr, FormatWithText(format, program).c_str(), Caption, MB_OK | MB_ICONSTOP);
}

void ShowCursorShape(LPCSTR shape) {
    SetCursor(LoadCursorA(nullptr, shape));
}

// A record address that arrived in a message: only the loaded definitions are started, whatever
// another process may post.
bool IsLoadedDefinition(const AppDefinition* record) {
    for (const DefinitionList* list : {&PanelDefinitions, &HiddenDefinitions}) {
        for (size_t i = 0; i < list->count; ++i) {
            if (&list->records[i] == record) {
                return true;
            }
        }
    }
    return false;
}

void LaunchDefinition(HWND panel, const AppDefinition& record) {
    TellOcrProgramThePanel(panel, record);

    BOOL screenSaverActive = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &screenSaverActive, 0);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    ShowCursorShape(IDC_WAIT);

    bool hidden = false;
    if (!ReplacerMode && InstanceBlock->trayShown == 0 && !IsIconic(panel)) {
        ShowWindow(panel, SW_HIDE);
        hidden = true;
    }

    if (ScannerIsReady()) {
        PROCESS_INFORMATION process;
        if (StartProgram(LaunchCommandLine(record, IsExistingFile(record.program)), process)) {
            WaitPumpingMessages(process.hProcess, INFINITE, panel);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            ShowCannotStart(record.program);
        }
    }

    if (hidden) {
        ShowWindow(panel, SW_SHOWNOACTIVATE);
    }
    ShowCursorShape(IDC_ARROW);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, static_cast<UINT>(screenSaverActive), nullptr, 0);
    InstanceBlock->busy = 0;
}

} // namespace

void OnPanelButton(HWND panel, size_t index) {
    if (index >= PanelDefinitions.count) {
        return;
    }
    FocusIndex = index;
    LaunchDefinition(panel, PanelDefinitions.records[index]);
}

void OnLaunchFound(HWND panel, AppDefinition* record) {
    if (IsLoadedDefinition(record)) {
        LaunchDefinition(panel, *record);
    }
}

void OnProperties(HWND /*panel*/) {
    if (FocusIndex >= PanelDefinitions.count) {
        return;
    }
    const AppDefinition& record = PanelDefinitions.records[FocusIndex];
    ShowCursorShape(IDC_WAIT);
    PROCESS_INFORMATION process;
    if (StartProgram(PropertyCommandLine(record, IsExistingFile(record.property)), process)) {
        // The panel keeps dispatching its messages while the property program runs.
        WaitPumpingMessages(process.hProcess, INFINITE, nullptr);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ShowCannotStart(record.property);
    }
    ShowCursorShape(IDC_ARROW);
}
