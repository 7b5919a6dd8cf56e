// The setup-program stand-in that every install record of the sample disc starts: it shows its
// progress, records the product in the registry as its parameters say, tells the installer that
// it has finished, and ends with the requested exit code.
#include "components/setupstub/ProgressWindow.h"
#include "components/setupstub/SetupOptions.h"

#include <windows.h>

namespace {

constexpr DWORD kBadParameters = ERROR_INVALID_PARAMETER; // 87
constexpr DWORD kInstallFailed = 1603;                    // what Windows Installer reports for a failure

bool RecordInRegistry(const SetupOptions& options) {
    if (options.root == SetupOptions::Root::None)
        return true;
    HKEY root = options.root == SetupOptions::Root::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, options.keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG status = ERROR_SUCCESS;
    if (options.writeInstalled) {
        const DWORD one = 1;
        status =
            RegSetValueExA(key, "INSTALLED", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The arguments without the /HANDOVER option, for the copy that does the work.
std::string WithoutHandover(std::string arguments) {
    const std::string option = "/HANDOVER";
    for (size_t at = 0; at + option.size() <= arguments.size(); ++at)
        if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, arguments.c_str() + at,
                           static_cast<int>(option.size()), option.c_str(),
                           static_cast<int>(option.size())) == CSTR_EQUAL)
            return arguments.erase(at, option.size());
    return arguments;
}

bool HandOver(const std::string& arguments) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string commandLine = "\"" + std::string(self) + "\" " + WithoutHandover(arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(self, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SetupOptions options;
    const std::string arguments = ArgumentsOf(GetCommandLineA());
    if (!ParseSetupOptions(arguments, options).empty())
        return kBadParameters;
    if (options.handover)
        return HandOver(arguments) ? 0 : static_cast<int>(kInstallFailed);

    const std::string product = options.title.empty() ? std::string("the software") : options.title;
    ProgressText text;
    text.caption = (options.title.empty() ? std::string("Setup") : options.title + " Setup");
    text.headline = "Installing " + product + "...";
    text.detail =
        options.folder.empty() ? std::string("Copying files") : "Copying files to " + options.folder;
    if (options.quiet)
        Sleep(options.showMilliseconds);
    else
        ShowProgress(instance, text, options.showMilliseconds);
    if (options.crash)
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(EXCEPTION_ACCESS_VIOLATION));

    const bool recorded = RecordInRegistry(options);
    // Told also after a failure: a waiting installer would otherwise wait until the user leaves it.
    if (options.notify)
        PostMessageA(HWND_BROADCAST, RegisterWindowMessageA(options.message.c_str()), 1, 0);
    return recorded ? static_cast<int>(options.exitCode) : static_cast<int>(kInstallFailed);
}
