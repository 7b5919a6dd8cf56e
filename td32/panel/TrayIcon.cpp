#include "td32/panel/TrayIcon.h"

#include "td32/panel/PanelState.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/InstanceBlock.h"
#include "td32/startup/MessageText.h"
#include "td32/startup/ProgramState.h"

#include "components/td32res/Td32ResIds.h"

#include <shellapi.h>

#include <cstdio>

namespace {

const size_t NoticeCapacity = 256;
const size_t QuestionCapacity = 1024;

void RemoveTrayIcon(HWND panel) {
    NOTIFYICONDATAA icon = {};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = panel;
    icon.uID = 0;
    Shell_NotifyIconA(NIM_DELETE, &icon);
    InstanceBlock->trayShown = 0;
}

// Adds the icon, or finds it there already (the quit switch closes a panel in the tray once more);
// false when the notification area takes it neither way (no taskbar yet).
bool ShowTrayIcon(HWND panel) {
    NOTIFYICONDATAA icon = {};
    icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    icon.hWnd = panel;
    icon.uID = 0;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = TrayMessage;
    icon.hIcon =
        static_cast<HICON>(LoadImageA(ProgramInstance, MAKEINTRESOURCEA(IDI_TD32), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    std::snprintf(icon.szTip, 64, "%s", Caption);
    const bool shown = Shell_NotifyIconA(NIM_ADD, &icon) || Shell_NotifyIconA(NIM_MODIFY, &icon);
    if (icon.hIcon != nullptr) {
        DestroyIcon(icon.hIcon);
    }
    return shown;
}

} // namespace

void GoToTray(HWND panel, WPARAM closeParameter) {
    // A panel in the tray already is neither shown on the way nor told about the tray again.
    const bool inTray = InstanceBlock->trayShown != 0;
    if (!inTray) {
        ShowWindow(panel, SW_RESTORE);
    }
    RECT window;
    GetWindowRect(panel, &window);
    PanelX = window.left;
    PanelY = window.top;
    WriteDword(TrigdeskKey, "Button Detect", ButtonDetect ? 1 : 0);
    WriteDword(TrigdeskKey, "Always on Top", AlwaysOnTop ? 1 : 0);
    char position[ShortTextCapacity];
    std::snprintf(position, sizeof position, "%d,%d", PanelX, PanelY);
    WriteString(TrigdeskKey, "Window Position", position);
    // Without its icon a hidden panel could be reached by nobody: it stays as it is, and neither
    // the next start nor the notice may say that it went to the tray.
    if (!ShowTrayIcon(panel)) {
        return;
    }
    InstanceBlock->trayShown = 1;
    if (!inTray && HasMfpFeature() && closeParameter != static_cast<WPARAM>(-1)) {
        WriteDword(TrigdeskKey, "Open to Task Bar", 1);
        char notice[NoticeCapacity] = "";
        LoadStringA(ResourceLibrary, IDS_TRAY_NOTICE, notice, sizeof notice);
        MessageBoxA(panel, notice, Caption, MB_OK | MB_ICONINFORMATION);
        // While the notice is shown the quit switch's exit can end the panel, and a double-click
        // on the icon can bring it back.
        if (!IsWindow(panel) || InstanceBlock->trayShown == 0) {
            return;
        }
    }
    ShowWindow(panel, SW_HIDE);
}

void ListenForTaskbarCreated(HWND panel) {
    TaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
    // An elevated panel hears the unelevated taskbar only through its message filter: Windows 7
    // filters per window, Vista per process, XP not at all. Looked up, since older systems lack them.
    typedef BOOL(WINAPI * WindowFilterProc)(HWND window, UINT message, DWORD action, void* details);
    typedef BOOL(WINAPI * ProcessFilterProc)(UINT message, DWORD action);
    HMODULE user = GetModuleHandleA("user32.dll");
    if (auto perWindow = LookUpExport<WindowFilterProc>(user, "ChangeWindowMessageFilterEx")) {
        perWindow(panel, TaskbarCreatedMessage, MSGFLT_ALLOW, nullptr);
    } else if (auto perProcess = LookUpExport<ProcessFilterProc>(user, "ChangeWindowMessageFilter")) {
        perProcess(TaskbarCreatedMessage, MSGFLT_ADD);
    }
}

void OnTaskbarCreated(HWND panel) {
    if (InstanceBlock->trayShown != 0) {
        ShowTrayIcon(panel);
    }
}

void OnTrayNotification(HWND panel, UINT mouseMessage) {
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        PostMessageA(panel, WM_COMMAND, ID_OPEN, 0);
    } else if (mouseMessage == WM_RBUTTONDOWN) {
        SetForegroundWindow(panel);
        POINT cursor;
        GetCursorPos(&cursor);
        TrackPopupMenu(TrayMenu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, panel, nullptr);
        // Lets the menu close when the user clicks elsewhere.
        PostMessageA(panel, WM_NULL, 0, 0);
    }
}

void OpenFromTray(HWND panel) {
    if (ReplacerMode) {
        return;
    }
    RemoveTrayIcon(panel);
    ShowWindow(panel, SW_RESTORE);
    SetForegroundWindow(panel);
}

void ExitPanel(HWND panel, bool askFirst) {
    if (askFirst) {
        char format[QuestionCapacity] = "";
        LoadStringA(ResourceLibrary, IDS_EXIT_QUESTION, format, sizeof format);
        const int answer = MessageBoxA(nullptr, FormatWithText(format, ProductName).c_str(), Caption,
                                       MB_YESNO | MB_ICONQUESTION);
        // The quit switch's exit can arrive while the question is shown, and end the panel.
        if (answer == IDNO || !IsWindow(panel)) {
            return;
        }
    }
    RemoveTrayIcon(panel);
    Vdxcomm_DestroyDialog(panel, 1);
}
