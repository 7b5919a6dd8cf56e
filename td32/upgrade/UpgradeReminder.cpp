// The upgrade reminder: the information dialog once, then every 29 days the question whether to be
// reminded again, kept in "Upgrade Info" of the scanner key.
#include "td32/upgrade/UpgradeReminder.h"

#include "td32/panel/PanelHooks.h"
#include "td32/registry/RegistryValues.h"
#include "td32/startup/ProgramState.h"
#include "td32/upgrade/UpgradeDialogLayout.h"
#include "td32/upgrade/UpgradeSchedule.h"

#include <ctime>

namespace {

const char UpgradeInfoValue[] = "Upgrade Info";
const UINT ShowInformationCommand = 1000;
const UINT AskReminderCommand = 1001;
const size_t UpgradeTextCapacity = 1024;

uint32_t SecondsSince1970() {
    return static_cast<uint32_t>(std::time(nullptr));
}

void StoreUpgradeInfo(uint32_t value) {
    WriteDword(ScannerKey, UpgradeInfoValue, value);
}

LayoutBox ChildBox(HWND dialog, int id) {
    RECT rect = {};
    HWND child = GetDlgItem(dialog, id);
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void MoveChild(HWND dialog, int id, const LayoutBox& box) {
    MoveWindow(GetDlgItem(dialog, id), box.left, box.top, box.Width(), box.Height(), TRUE);
}

// How much taller (or shorter) the text needs its control to be, in the control's own font.
int TextHeightChange(HWND textControl, const char* text) {
    RECT rect = {};
    GetWindowRect(textControl, &rect);
    RECT measured = rect;
    HDC deviceContext = GetDC(textControl);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(textControl, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font != nullptr ? SelectObject(deviceContext, font) : nullptr;
    DrawTextA(deviceContext, text, -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_EXTERNALLEADING);
    if (previous != nullptr) {
        SelectObject(deviceContext, previous);
    }
    ReleaseDC(textControl, deviceContext);
    return measured.bottom - rect.bottom;
}

void FitDialogToText(HWND dialog) {
    char text[UpgradeTextCapacity] = "";
    LoadStringA(ResourceLibrary, IDS_UPGRADE_INFO, text, sizeof text);
    const int dy = TextHeightChange(GetDlgItem(dialog, IDC_UPGRADE_TEXT), text);

    UpgradeDialogLayout before;
    before.text = ChildBox(dialog, IDC_UPGRADE_TEXT);
    before.frame = ChildBox(dialog, IDC_UPGRADE_FRAME);
    before.checkBox = ChildBox(dialog, IDC_UPGRADE_REMIND);
    before.ok = ChildBox(dialog, IDOK);
    RECT window = {};
    GetWindowRect(dialog, &window);
    before.dialog = {window.left, window.top, window.right, window.bottom};
    const UpgradeDialogLayout after =
        FitUpgradeDialog(before, dy, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));

    MoveChild(dialog, IDC_UPGRADE_TEXT, after.text);
    SetDlgItemTextA(dialog, IDC_UPGRADE_TEXT, text);
    MoveChild(dialog, IDC_UPGRADE_FRAME, after.frame);
    MoveChild(dialog, IDC_UPGRADE_REMIND, after.checkBox);
    MoveChild(dialog, IDOK, after.ok);
    MoveWindow(dialog, after.dialog.left, after.dialog.top, after.dialog.Width(), after.dialog.Height(),
               TRUE);
    SetWindowTextA(dialog, Caption);
}

void AskForReminder(HWND panel) {
    char question[UpgradeTextCapacity] = "";
    LoadStringA(ResourceLibrary, IDS_UPGRADE_QUESTION, question, sizeof question);
    const int answer = MessageBoxA(panel, question, Caption, MB_YESNO | MB_ICONINFORMATION);
    StoreUpgradeInfo(answer == IDYES ? SecondsSince1970() : UpgradeInfoOff);
}

} // namespace

extern "C" INT_PTR CALLBACK Upgrade1Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_INITDIALOG:
        FitDialogToText(dialog);
        CheckDlgButton(dialog, IDC_UPGRADE_REMIND, BST_CHECKED);
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE; // the focus is set
    case WM_COMMAND:
        // Only OK ends the dialog; the reminder stays on while its box is checked.
        if (LOWORD(wParam) == IDOK) {
            const bool remind = IsDlgButtonChecked(dialog, IDC_UPGRADE_REMIND) == BST_CHECKED;
            StoreUpgradeInfo(remind ? SecondsSince1970() : UpgradeInfoOff);
            EndDialog(dialog, 1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void OnUpgradeCheck(HWND panel) {
    DWORD value = 0;
    const bool stored = ReadDword(ScannerKey, UpgradeInfoValue, value);
    switch (UpgradeStepAtStart(stored, value, SecondsSince1970())) {
    case UpgradeStep::ShowInformation:
        PostMessageA(panel, WM_COMMAND, ShowInformationCommand, 0);
        break;
    case UpgradeStep::AskReminder:
        PostMessageA(panel, WM_COMMAND, AskReminderCommand, 0);
        break;
    case UpgradeStep::Nothing:
        break;
    }
}

void OnUpgradeCommand(HWND panel, UINT commandId) {
    if (commandId == ShowInformationCommand) {
        Vdxcomm_CreateDialog(ProgramInstance, ResourceLibrary, IDD_UPGRADE, panel, Upgrade1Proc, 0, 1);
    } else if (commandId == AskReminderCommand) {
        AskForReminder(panel);
    }
}
