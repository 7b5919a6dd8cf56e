#include "testsupport/Pointer.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

namespace testsupport {
namespace {

// Wine starts Unix programs from CreateProcess but hands back no process handle to wait on, so
// xdotool runs under a shell that leaves its exit status in a file once it is done.
const char shellPath[] = "/bin/sh";
const char xdotoolPath[] = "/usr/bin/xdotool";

// Wine's own kernel32 exports translate between Unix and DOS paths.
std::string dosPath(const std::string& path) {
    using Translate = WCHAR*(CDECL*)(const char*);
    const auto translate = reinterpret_cast<Translate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    WCHAR* wide = translate != nullptr ? translate(path.c_str()) : nullptr;
    if (wide == nullptr)
        return {};
    char dos[MAX_PATH] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, dos, sizeof dos, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, wide);
    return dos;
}

std::string unixPath(const std::string& dosPath) {
    using Translate = char*(CDECL*)(const WCHAR*);
    const auto translate = reinterpret_cast<Translate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, dosPath.c_str(), -1, wide, MAX_PATH);
    char* path = translate != nullptr ? translate(wide) : nullptr;
    if (path == nullptr)
        return {};
    std::string result(path);
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

// A fresh name in the temporary folder (the file is not left there).
std::string temporaryFileName() {
    char folder[MAX_PATH] = "", name[MAX_PATH] = "";
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "xdo", 0, name))
        return {};
    DeleteFileA(name);
    return name;
}

std::string readFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char buffer[64] = "";
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

} // namespace

bool runXdotool(const std::vector<std::string>& arguments) {
    static const std::string shell = dosPath(shellPath);
    const std::string status = temporaryFileName();
    const std::string statusOnUnix = unixPath(status);
    if (shell.empty() || statusOnUnix.empty())
        return false;
    std::string script = xdotoolPath;
    for (const std::string& argument : arguments)
        script += " " + quoteForShell(argument);
    // Written aside and renamed, so the file is complete once it exists.
    script += "; echo $? > " + quoteForShell(statusOnUnix + ".part") + " && mv " +
              quoteForShell(statusOnUnix + ".part") + " " + quoteForShell(statusOnUnix);
    ChildProcess process;
    if (!process.start(commandLine({shell, "-c", script})))
        return false;
    const bool ended =
        waitUntil([&] { return GetFileAttributesA(status.c_str()) != INVALID_FILE_ATTRIBUTES; });
    const std::string exitStatus = ended ? readFile(status) : std::string();
    DeleteFileA(status.c_str());
    return exitStatus == "0\n";
}

bool pointerMoveTo(POINT screen) {
    return runXdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
}

bool pointerDown() {
    return runXdotool({"mousedown", "1"});
}

bool pointerUp() {
    return runXdotool({"mouseup", "1"});
}

bool pointerClickAt(POINT screen) {
    return runXdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1"});
}
bool pointerClick(HWND window) {
    return pointerClickAt(centreOnScreen(window));
}

bool parkPointer() {
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2};
    pointerMoveTo(corner);
    SetCursorPos(corner.x, corner.y);
    return waitUntil(
        [&] {
            POINT at{};
            return GetCursorPos(&at) && at.x == corner.x && at.y == corner.y;
        },
        3000);
}

} // namespace testsupport
