#include "td32/panel/PanelWindow.h"

#include "td32/definitions/AppDefinition.h"
#include "td32/definitions/DefinitionLoader.h"
#include "td32/panel/PanelHooks.h"
#include "td32/panel/PanelLayout.h"
#include "td32/panel/PanelMenus.h"
#include "td32/panel/PanelState.h"
#include "td32/panel/PrinterAdjustment.h"
#include "td32/panel/TrayIcon.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/InstanceBlock.h"
#include "td32/startup/ProgramFiles.h"
#include "td32/startup/ProgramState.h"

#include "components/td32res/Td32ResIds.h"

#include <windowsx.h>

#include <cstdlib>

size_t FocusIndex = 0;
bool ShiftDown = false;
bool AlwaysOnTop = false;
bool ButtonDetect = true;
int PanelX = 0;
int PanelY = 0;
bool MenuClosed = true;
bool SessionActive = false;
HMODULE SessionLibrary = nullptr;
const SessionFunctionTable* SessionFunctions = nullptr;
UINT LaunchCommandId = 0;
UINT TrayMessage = 0;
UINT TaskbarCreatedMessage = 0;
ButtonDescriptor* ButtonDescriptors = nullptr;

namespace {

HWND panelWindow = nullptr;
HMODULE helpLibrary = nullptr;
// The panel's first frame after it is shown: due (the buttons are drawn with the panel), already
// made whole by the erase (the paint has nothing left to draw), or out of the way.
enum class FirstFrame { Drawn, Due, MadeByErase };
FirstFrame firstFrame = FirstFrame::Drawn;

const char HelpFile[] = "Utility.chm";
const UINT HelpDisplayTableOfContents = 1; // HH_DISPLAY_TOC
typedef HWND(WINAPI* HtmlHelpProc)(HWND caller, const char* file, UINT command, DWORD_PTR data);

LRESULT DefaultProcessing(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(panel, message, wParam, lParam);
}

void WatchSession(HWND panel) {
    char path[PathCapacity];
    if (!BesideProgram(SESSION_LIBRARY_FILE, path)) {
        return;
    }
    SessionLibrary = LoadIfPresent(path);
    if (SessionLibrary == nullptr) {
        return;
    }
    auto table = LookUpExport<SessionTableProc>(SessionLibrary, SESSION_EXPORT);
    if (table == nullptr) {
        FreeLibrary(SessionLibrary);
        SessionLibrary = nullptr;
        return;
    }
    SessionFunctions = table();
    if (SessionFunctions != nullptr) {
        SessionFunctions->registerWindow(panel);
    }
}

void PlacePanel() {
    char position[ShortTextCapacity];
    if (ReadString(TrigdeskKey, "Window Position", position, sizeof position)) {
        ParseWindowPosition(position, PanelX, PanelY);
    } else {
        PanelX = DefaultPanelX(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CXICON));
        PanelY = 0;
    }
}

// The panel's creation at WM_CREATE, which every skin library delivers once; false when there is
// no panel definition and the panel has ended itself.
bool OnCreate(HWND panel) {
    panelWindow = panel;
    SetRunningPanel(panel);
    SessionActive = true;
    if (IsXpOrLater) {
        WatchSession(panel);
    }
    char resetPanel[PathCapacity] = "";
    ReadString(TrigdeskKey, "Reset Panel", resetPanel, sizeof resetPanel);
    LoadDefinitions(resetPanel);
    if (PanelDefinitions.count == 0) {
        Vdxcomm_DestroyDialog(panel, 0);
        return false;
    }
    DWORD firstRun = 0;
    if (ReadDword(TrigdeskKey, "First Run", firstRun) && firstRun != 0) {
        WriteDword(TrigdeskKey, "First Run", 0);
        AdjustScannerPrinter(panel);
    }
    HICON icon = LoadIconA(ProgramInstance, MAKEINTRESOURCEA(IDI_TD32));
    SendMessageA(panel, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SetWindowTextA(panel, Caption);
    DWORD value = 0;
    if (ReadDword(TrigdeskKey, "Always on Top", value)) {
        AlwaysOnTop = value != 0;
    }
    PlacePanel();
    ApplyAlwaysOnTop(panel, AlwaysOnTop);
    OnUpgradeCheck(panel);
    value = 1;
    ReadDword(TrigdeskKey, "Button Detect", value);
    ButtonDetect = value != 0;
    ApplyButtonDetect(panel, ButtonDetect);
    value = 0;
    if (!ReplacerMode && ReadDword(TrigdeskKey, "Open to Task Bar", value) && value != 0) {
        PostMessageA(panel, WM_CLOSE, static_cast<WPARAM>(-1), 0);
    }
    return true;
}

void OnDestroy(HWND panel) {
    if (IsXpOrLater && SessionLibrary != nullptr) {
        if (SessionFunctions != nullptr) {
            SessionFunctions->unregisterWindow(panel);
        }
        FreeLibrary(SessionLibrary);
        SessionLibrary = nullptr;
        SessionFunctions = nullptr;
    }
    if (!MenuClosed) {
        DispatchSkin(SkinMenuState, nullptr, 0, 1);
        MenuClosed = true;
    }
    PostQuitMessage(0);
}

void OnNcDestroy(HWND panel) {
    if (PanelDefinitions.count != 0) {
        DispatchSkin(SkinRemoveButtons, panel, AllSkinButtons);
    }
    std::free(ButtonDescriptors);
    ButtonDescriptors = nullptr;
}

// An off-screen picture of `width` by `height` pixels compatible with `dc`.
struct OffScreen {
    OffScreen(HDC dc, int width, int height)
        : dc(CreateCompatibleDC(dc)), bitmap(CreateCompatibleBitmap(dc, width, height)),
          previous(SelectObject(this->dc, bitmap)) {}
    ~OffScreen() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

// The buttons and the frame drawn over the panel's picture in `dc`, bottom of the z-order first.
// Each draws into a copy of what lies under it, at its own origin, as every control can.
void PrintChildren(HWND panel, HDC dc) {
    for (HWND child = GetWindow(GetWindow(panel, GW_CHILD), GW_HWNDLAST); child != nullptr;
         child = GetWindow(child, GW_HWNDPREV)) {
        // The child's own style: while the panel is being shown no child counts as visible yet.
        if ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
        RECT place;
        GetWindowRect(child, &place);
        MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&place), 2);
        const int width = place.right - place.left;
        const int height = place.bottom - place.top;
        OffScreen copy(dc, width, height);
        BitBlt(copy.dc, 0, 0, width, height, dc, place.left, place.top, SRCCOPY);
        SendMessageA(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(copy.dc), PRF_CLIENT);
        BitBlt(dc, place.left, place.top, width, height, copy.dc, 0, 0, SRCCOPY);
    }
}

// The whole panel with its buttons, made off the screen and put on it in one piece, so that the
// screen never shows the panel without them. The buttons still paint themselves afterwards, over
// the same pixels.
void ComposePanel(HWND panel, HDC dc) {
    RECT client;
    GetClientRect(panel, &client);
    OffScreen picture(dc, client.right, client.bottom);
    DispatchSkin(SkinPaintPanel, panel, 0, 0, &client, picture.dc);
    PrintChildren(panel, picture.dc);
    BitBlt(dc, 0, 0, client.right, client.bottom, picture.dc, 0, 0, SRCCOPY);
}

// The panel's first paint after it is shown draws its buttons too: the panel paints over its
// children, which otherwise come back one by one. When the erase has made that frame already, the
// paint only ends it, so that it reaches the screen at once.
void OnPaint(HWND panel) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(panel, &paint);
    if (firstFrame == FirstFrame::Due) {
        ComposePanel(panel, dc);
    } else if (firstFrame == FirstFrame::Drawn) {
        DispatchSkin(SkinPaintPanel, panel, 0, 0, &paint.rcPaint, dc);
    }
    firstFrame = FirstFrame::Drawn;
    EndPaint(panel, &paint);
}

// The erase that showing the panel does at once already makes the whole first frame, through a DC
// of the whole client area (the erase's own leaves the buttons out), instead of the class brush.
// The paint covers every later erase.
LRESULT OnEraseBackground(HWND panel) {
    if (firstFrame != FirstFrame::Drawn) {
        HDC whole = GetDCEx(panel, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
        ComposePanel(panel, whole);
        ReleaseDC(panel, whole);
        firstFrame = FirstFrame::MadeByErase;
    }
    return 1;
}

// About to be shown: the panel's first frame is composed whole (OnEraseBackground), and once shown
// it is painted at once rather than when the queue gets to it.
void OnWindowPosChanging(const WINDOWPOS& position) {
    if ((position.flags & SWP_SHOWWINDOW) != 0) {
        firstFrame = FirstFrame::Due;
    }
}

void OnWindowPosChanged(HWND panel, const WINDOWPOS& position) {
    if ((position.flags & SWP_SHOWWINDOW) != 0) {
        RedrawWindow(panel, nullptr, nullptr, RDW_ERASENOW | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// The session is ending: the scanner is let go at once, and no command is sent after that.
void OnEndSession(bool ending) {
    if (!ending || ScannerLibrary == nullptr) {
        return;
    }
    SendScannerCommand(StartupCommandBlock, ScannerCloseDriver);
    FreeLibrary(ScannerLibrary);
    ScannerLibrary = nullptr;
}

// Return and Space press the focused button the way a click does, with its looks around it.
void PressFocusedButton(HWND panel) {
    UINT id = FirstPanelCommandId + static_cast<UINT>(FocusIndex);
    DispatchSkin(SkinSetButtonLook, panel, id, SkinLookPressed);
    SendMessageA(panel, WM_COMMAND, id, 0);
    DispatchSkin(SkinSetButtonLook, panel, id, SkinLookNormal);
    DispatchSkin(SkinSetButtonLook, panel, id, SkinLookFocused);
}

bool OnKeyDown(HWND panel, WPARAM key) {
    long focus = static_cast<long>(FocusIndex);
    switch (key) {
    case VK_TAB:
        SetFocusIndex(ShiftDown ? focus - 1 : focus + 1);
        return true;
    case VK_LEFT:
        SetFocusIndex(focus - 1);
        return true;
    case VK_RIGHT:
        SetFocusIndex(focus + 1);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        PressFocusedButton(panel);
        return true;
    case VK_SHIFT:
        ShiftDown = true;
        return true;
    default:
        return false;
    }
}

bool OnKeyUp(WPARAM key) {
    if (key != VK_SHIFT) {
        return false;
    }
    ShiftDown = false;
    return true;
}

void OnRightButtonDown(HWND panel, LPARAM lParam) {
    if (!MenuClosed) {
        return;
    }
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    for (size_t i = 0; i < PanelDefinitions.count; ++i) {
        const AppDefinition& record = PanelDefinitions.records[i];
        const DefinitionRect& r = record.buttonRect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
            SetFocusIndex(static_cast<long>(i));
            ShowPanelMenu(panel, record.property[0] != '\0');
            return;
        }
    }
    ShowPanelMenu(panel, false);
}

void OnInitMenuPopup() {
    DispatchSkin(SkinMenuState, nullptr, 0, 0);
    MenuClosed = false;
}

void OnMenuSelect(WPARAM wParam, LPARAM lParam) {
    if (!MenuClosed && HIWORD(wParam) == 0xFFFF && lParam == 0) {
        DispatchSkin(SkinMenuState, nullptr, 0, 1);
        MenuClosed = true;
    }
}

void OnSessionChange(WPARAM event) {
    if (event == WTS_CONSOLE_CONNECT || event == WTS_REMOTE_CONNECT) {
        SessionActive = true;
    } else if (event == WTS_CONSOLE_DISCONNECT || event == WTS_REMOTE_DISCONNECT) {
        SessionActive = false;
    }
}

void ShowHelp(HWND panel) {
    char path[PathCapacity];
    // A missing help file shows nothing, not the viewer's own complaint.
    if (!BesideProgram(HelpFile, path) || !IsExistingFile(path)) {
        return;
    }
    if (helpLibrary == nullptr) {
        helpLibrary = LoadLibraryA("hhctrl.ocx");
    }
    if (auto htmlHelp = LookUpExport<HtmlHelpProc>(helpLibrary, "HtmlHelpA")) {
        htmlHelp(panel, path, HelpDisplayTableOfContents, 1000);
    }
}

// True when the command was the panel's; other ids get default processing.
bool OnCommand(HWND panel, WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (id == LaunchCommandId && LaunchCommandId != 0) {
        OnLaunchFound(panel, reinterpret_cast<AppDefinition*>(lParam));
        return true;
    }
    if (id >= FirstPanelCommandId && id - FirstPanelCommandId < PanelDefinitions.count) {
        OnPanelButton(panel, id - FirstPanelCommandId);
        return true;
    }
    switch (id) {
    case IDC_PANEL_PLACEHOLDER_UPGRADE:
    case IDC_PANEL_PLACEHOLDER_REMINDER:
        OnUpgradeCommand(panel, id);
        return true;
    case ID_PROPERTIES:
        OnProperties(panel);
        return true;
    case ID_ALWAYS_ON_TOP:
        AlwaysOnTop = !AlwaysOnTop;
        ApplyAlwaysOnTop(panel, AlwaysOnTop);
        return true;
    case ID_BUTTON_DETECT:
        ButtonDetect = !ButtonDetect;
        ApplyButtonDetect(panel, ButtonDetect);
        return true;
    case ID_HELP:
        ShowHelp(panel);
        return true;
    case ID_OPEN:
        OpenFromTray(panel);
        return true;
    case ID_EXIT:
        ExitPanel(panel, HIWORD(wParam) != 1);
        return true;
    default:
        return false;
    }
}

} // namespace

void RemoveTemplatePlaceholders(HWND panel) {
    DestroyWindow(GetDlgItem(panel, IDC_PANEL_PLACEHOLDER_UPGRADE));
    DestroyWindow(GetDlgItem(panel, IDC_PANEL_PLACEHOLDER_REMINDER));
}

HWND PanelWindowHandle() {
    return panelWindow;
}

bool SetFocusIndex(long requested) {
    size_t focus = WrapFocusIndex(requested, PanelDefinitions.count);
    if (focus == FocusIndex) {
        return false;
    }
    FocusIndex = focus;
    return true;
}

LRESULT CALLBACK PanelWindowProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ScannerMessage && ScannerMessage != 0) {
        return OnScannerEvent(panel, wParam, lParam);
    }
    if (message == TaskbarCreatedMessage && TaskbarCreatedMessage != 0) {
        OnTaskbarCreated(panel);
        return DefaultProcessing(panel, message, wParam, lParam);
    }
    if (message == TrayMessage && TrayMessage != 0) {
        OnTrayNotification(panel, static_cast<UINT>(lParam));
        return DefaultProcessing(panel, message, wParam, lParam);
    }
    switch (message) {
    case WM_CREATE:
        if (!OnCreate(panel)) {
            return 0; // the panel is gone
        }
        break;
    case WM_DESTROY:
        OnDestroy(panel);
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy(panel);
        DefaultProcessing(panel, message, wParam, lParam);
        return 0;
    case WM_PAINT:
        OnPaint(panel);
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(panel);
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(*reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(panel, *reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_CLOSE:
        GoToTray(panel, wParam);
        return 0;
    case WM_ENDSESSION:
        OnEndSession(wParam != 0);
        return 0;
    case WM_KEYDOWN:
        if (OnKeyDown(panel, wParam)) {
            return 0;
        }
        break;
    case WM_KEYUP:
        if (OnKeyUp(wParam)) {
            return 0;
        }
        break;
    case WM_COMMAND:
        if (OnCommand(panel, wParam, lParam)) {
            return 0;
        }
        break;
    case WM_TIMER:
        OnPollTimer(panel);
        return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup();
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        OnRightButtonDown(panel, lParam);
        return 0;
    case WM_WTSSESSION_CHANGE:
        OnSessionChange(wParam);
        break;
    }
    return DefaultProcessing(panel, message, wParam, lParam);
}
