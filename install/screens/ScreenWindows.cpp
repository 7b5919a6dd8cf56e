#include "install/screens/ScreenWindows.h"

#include "install/controls/ScreenFrame.h"

#include <vector>

HWND MainMenuWindow = nullptr;
HWND InstallTypeWindow = nullptr;
HWND StandardWindow = nullptr;
HWND CustomWindow = nullptr;
HWND CompactWindow = nullptr;
HWND DocumentWindow = nullptr;

int InstallType = 0;

namespace {
std::vector<HWND>& SupersededScreens() {
    static std::vector<HWND> screens;
    return screens;
}
} // namespace

void KeepForDestruction(HWND screen) {
    if (screen)
        SupersededScreens().push_back(screen);
}

void DestroySecondaryScreens() {
    for (HWND screen : SupersededScreens())
        if (IsWindow(screen))
            ::DestroyWindow(screen);
    SupersededScreens().clear();
    for (HWND* handle :
         {&InstallTypeWindow, &StandardWindow, &CustomWindow, &CompactWindow, &DocumentWindow}) {
        if (*handle)
            ::DestroyWindow(*handle);
        *handle = nullptr;
    }
}
