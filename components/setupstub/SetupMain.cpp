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

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    SetupOptions options;
    if (!ParseSetupOptions(ArgumentsOf(GetCommandLineA()), options).empty())
        return kBadParameters;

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

    const bool recorded = RecordInRegistry(options);
    // Told also after a failure: a waiting installer would otherwise wait until the user leaves it.
    if (options.notify)
        PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("KestrixInstallation"), 1, 0);
    return recorded ? static_cast<int>(options.exitCode) : static_cast<int>(kInstallFailed);
}
