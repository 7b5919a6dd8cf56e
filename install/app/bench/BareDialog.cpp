// The baseline of the start-up measurement: the least a dialog program can do before it is seen.
// Built a second time with INIT_COMMON_CONTROLS: the least a program can do that first initialises
// the common controls, as the installer must.
#include <windows.h>

#ifdef INIT_COMMON_CONTROLS
#include <commctrl.h>
#endif

static INT_PTR CALLBACK BareProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef INIT_COMMON_CONTROLS
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    return static_cast<int>(DialogBoxParamA(instance, MAKEINTRESOURCEA(1), nullptr, BareProc, 0));
}
