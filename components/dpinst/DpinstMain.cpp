// Stand-in of the platform's driver package installer (dpinst.exe / dpinst64.exe). Started
// without arguments, it shows its progress and ends with the exit code that DPInst.ini beside it
// gives ([DPINST] EXITCODE, decimal or 0x hex; SHOW, milliseconds), by default 0 after 1500 ms.
// With its quiet switch /q it takes as long but shows nothing.
#include "components/setupstub/ProgressWindow.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

std::string OwnFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

DWORD Setting(const std::string& iniPath, const char* key, DWORD fallback) {
    char text[64] = {};
    GetPrivateProfileStringA("DPINST", key, "", text, sizeof(text), iniPath.c_str());
    if (text[0] == '\0')
        return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    return *end == '\0' ? static_cast<DWORD>(value) : fallback;
}

// The switch as a word of the command line, in either case.
bool HasSwitch(const char* commandLine, const std::string& name) {
    std::string line = std::string(" ") + (commandLine ? commandLine : "") + " ";
    for (char& c : line)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return line.find(" " + name + " ") != std::string::npos;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const std::string ini = OwnFolder() + "DPInst.ini";
    if (HasSwitch(commandLine, "/q")) {
        Sleep(Setting(ini, "SHOW", 1500));
        return static_cast<int>(Setting(ini, "EXITCODE", 0));
    }
    ProgressText text;
    text.caption = "Device Driver Installation Wizard";
    text.headline = "Installing the scanner driver package...";
    text.detail = "Please wait while the drivers are installed.";
    ShowProgress(instance, text, Setting(ini, "SHOW", 1500));
    return static_cast<int>(Setting(ini, "EXITCODE", 0));
}
