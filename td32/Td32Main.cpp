// td32.exe, the scanner-button manager.
#include "td32/startup/StartupSequence.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int showCommand) {
    return RunButtonManager(instance, arguments, showCommand);
}
