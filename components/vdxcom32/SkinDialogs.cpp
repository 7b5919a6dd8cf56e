// Vdxcomm_CreateDialog and Vdxcomm_DestroyDialog: dialogs from the templates of a resource module,
// created with the caller's instance so that a template's window class registered by the caller
// is found.
#include "td32/OutsideLibraries.h"

extern "C" HWND __cdecl Vdxcomm_CreateDialog(HINSTANCE instance, HMODULE resourceModule, UINT templateId,
                                             HWND parent, DLGPROC dialogProc, LPARAM initParam, UINT modal) {
    HRSRC found = FindResourceA(resourceModule, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(resourceModule, found) : nullptr;
    auto dialogTemplate = loaded != nullptr ? static_cast<LPCDLGTEMPLATEA>(LockResource(loaded)) : nullptr;
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    if (instance == nullptr) {
        instance = resourceModule;
    }
    if (modal != 0) {
        DialogBoxIndirectParamA(instance, dialogTemplate, parent, dialogProc, initParam);
        return nullptr;
    }
    HWND window = CreateDialogIndirectParamA(instance, dialogTemplate, parent, dialogProc, initParam);
#ifdef SKIN_INITIALISES_CLASS_DIALOGS
    // This build also hands a dialog without a dialog procedure the initialisation once its
    // controls exist, as some skin libraries do; its window class procedure receives it.
    if (window != nullptr && dialogProc == nullptr) {
        SendMessageA(window, WM_INITDIALOG, 0, initParam);
    }
#endif
    // A window that ended itself during its creation is no window to hand back.
    return window != nullptr && IsWindow(window) ? window : nullptr;
}

// The buttons of a panel clean up as their windows go, so the exit flag needs nothing extra.
extern "C" BOOL __cdecl Vdxcomm_DestroyDialog(HWND window, UINT /*atExit*/) {
    return IsWindow(window) && DestroyWindow(window);
}
