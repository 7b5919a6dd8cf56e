#include "td32/panel/PanelButtons.h"

#include "td32/definitions/AppDefinition.h"
#include "td32/panel/PanelLayout.h"
#include "td32/panel/PanelState.h"
#include "td32/startup/ProgramState.h"

#include "components/td32res/Td32ResIds.h"

#include <shellapi.h>

#include <cstdlib>
#include <cstring>

namespace {

const char TrayMessageName[] = "Tray for TD";
// ExtractIcon's answer for a file that is no program, library or icon file.
const HICON NotAProgramFile = reinterpret_cast<HICON>(1);

uint32_t Handle32(const void* handle) {
    return static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(handle));
}

void FillButtonDescriptor(ButtonDescriptor& descriptor, HWND panel, const AppDefinition& record, size_t index,
                          HICON icon) {
    uint32_t commandId = FirstPanelCommandId + static_cast<uint32_t>(index);
    descriptor.window = Handle32(panel);
    descriptor.descriptorKind = 18;
    descriptor.tooltip = Handle32(record.tooltip);
    descriptor.commandId = commandId;
    descriptor.textMode = 0;
    descriptor.iconKind = 4;
    descriptor.icon = Handle32(icon);
    descriptor.normalLook = 1;
    descriptor.hoverLook = 1;
    descriptor.pressedLook = 1;
    descriptor.notifyId = commandId;
    descriptor.style = 0x4000;
    descriptor.enabledLookFlags = 1;
    descriptor.focusLookFlags = 2;
    descriptor.grayState = record.grayed != 0 ? ButtonGrayed : 0;
    descriptor.layoutKind = 6;
}

// The icon of panel button `index`'s program. A program that an earlier button starts too shows
// that button's icon: its file is read once. The icons live as long as the program.
HICON ButtonIcon(size_t index) {
    const char* program = PanelDefinitions.records[index].program;
    for (size_t earlier = 0; earlier < index; ++earlier) {
        if (std::strcmp(PanelDefinitions.records[earlier].program, program) == 0) {
            return reinterpret_cast<HICON>(static_cast<UINT_PTR>(ButtonDescriptors[earlier].icon));
        }
    }
    return ProgramIcon(program);
}

} // namespace

HICON ProgramIcon(const char* path) {
    HICON icon = ExtractIconA(ProgramInstance, path, 0);
    return icon == NotAProgramFile ? nullptr : icon;
}

void LayoutPanel() {
    HWND panel = PanelWindowHandle();
    LONG baseUnits = GetDialogBaseUnits();
    PanelMetrics metrics =
        ComputePanelMetrics(PanelDefinitions.count, LOWORD(static_cast<DWORD>(baseUnits)), HIWORD(baseUnits));
    RECT window;
    RECT client;
    GetWindowRect(panel, &window);
    GetClientRect(panel, &client);
    int outerWidth = metrics.clientWidth + (window.right - window.left) - (client.right - client.left);
    int outerHeight = metrics.clientHeight + (window.bottom - window.top) - (client.bottom - client.top);
    PanelX = ClampPanelCoordinate(PanelX, outerWidth, GetSystemMetrics(SM_CXSCREEN));
    PanelY = ClampPanelCoordinate(PanelY, outerHeight, GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(panel, PanelX, PanelY, outerWidth, outerHeight, FALSE);

    DefinitionRect frame = PanelFrameBounds(metrics);
    MoveWindow(GetDlgItem(panel, IDC_PANEL_FRAME), frame.left, frame.top, frame.right, frame.bottom, TRUE);

    for (size_t i = 0; i < PanelDefinitions.count; ++i) {
        DefinitionRect place = PanelButtonRect(metrics, i);
        PanelDefinitions.records[i].buttonRect = place;
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, place.left, place.top, PanelButtonSize,
                        PanelButtonSize, panel,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(FirstPanelCommandId + i)),
                        ProgramInstance, nullptr);
    }
    LaunchCommandId = FirstPanelCommandId + 1 + static_cast<UINT>(PanelDefinitions.count);
    TrayMessage = RegisterWindowMessageA(TrayMessageName);
}

void CreatePanelButtons(HWND panel) {
    size_t count = PanelDefinitions.count;
    ButtonDescriptors =
        static_cast<ButtonDescriptor*>(std::calloc(count > 0 ? count : 1, sizeof(ButtonDescriptor)));
    if (ButtonDescriptors == nullptr) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const AppDefinition& record = PanelDefinitions.records[i];
        FillButtonDescriptor(ButtonDescriptors[i], panel, record, i, ButtonIcon(i));
        if (record.grayed != 0) {
            EnableWindow(GetDlgItem(panel, static_cast<int>(FirstPanelCommandId + i)), FALSE);
        }
    }
    DispatchSkin(SkinCreateButtons, nullptr, 0, static_cast<uint32_t>(count), ButtonDescriptors);
}
