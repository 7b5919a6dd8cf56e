#include "testsupport/Pointer.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/WindowSearch.h"

namespace testsupport {
namespace {

const char xdotoolPath[] = "/usr/bin/xdotool";

// Wine maps Unix paths onto a drive letter; its own kernel32 export does the translation.
std::string dosPath(const char* unixPath) {
    using Translate = WCHAR*(CDECL*)(const char*);
    const auto translate = reinterpret_cast<Translate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (translate == nullptr)
        return unixPath;
    WCHAR* wide = translate(unixPath);
    if (wide == nullptr)
        return unixPath;
    char path[MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, path, sizeof path, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, wide);
    return path;
}

std::string coordinates(POINT p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

} // namespace

bool runXdotool(const std::string& arguments) {
    static const std::string program = dosPath(xdotoolPath);
    ChildProcess xdotool;
    return xdotool.start("\"" + program + "\" " + arguments) && xdotool.waitForExit();
}

bool pointerMoveTo(POINT screen) {
    return runXdotool("mousemove " + coordinates(screen));
}

bool pointerDown() {
    return runXdotool("mousedown 1");
}

bool pointerUp() {
    return runXdotool("mouseup 1");
}

bool pointerClickAt(POINT screen) {
    return runXdotool("mousemove " + coordinates(screen) + " click 1");
}

bool pointerClick(HWND window) {
    return pointerClickAt(centreOnScreen(window));
}

} // namespace testsupport
