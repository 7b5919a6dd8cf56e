#include "framework/LateBound.h"

#include "framework/SystemLibrary.h"

namespace {

// The function, or null; looked up once (thread-safe: sounds are played from threads of their own).
template <typename Function> Function* Bind(const char* dll, const char* name) {
    HMODULE module = LoadSystemLibrary(dll);
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

} // namespace

namespace late {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* classes) {
    static const auto initialize =
        Bind<decltype(::InitCommonControlsEx)>("comctl32.dll", "InitCommonControlsEx");
    return initialize ? initialize(classes) : FALSE;
}

BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags) {
    static const auto play = Bind<decltype(::PlaySoundA)>("winmm.dll", "PlaySoundA");
    return play ? play(sound, module, flags) : FALSE;
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    static const auto execute = Bind<decltype(::ShellExecuteExA)>("shell32.dll", "ShellExecuteExA");
    if (execute)
        return execute(info);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
}

HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* folder, int show) {
    static const auto execute = Bind<decltype(::ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    return execute ? execute(owner, verb, file, parameters, folder, show)
                   : reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_FNF));
}

HRESULT CoInitialize(void* reserved) {
    static const auto initialize = Bind<decltype(::CoInitialize)>("ole32.dll", "CoInitialize");
    return initialize ? initialize(reserved) : E_FAIL;
}

void CoUninitialize() {
    static const auto uninitialize = Bind<decltype(::CoUninitialize)>("ole32.dll", "CoUninitialize");
    if (uninitialize)
        uninitialize();
}

PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* info) {
    static const auto browse = Bind<decltype(::SHBrowseForFolderA)>("shell32.dll", "SHBrowseForFolderA");
    return browse ? browse(info) : nullptr;
}

BOOL SHGetPathFromIDListA(PCIDLIST_ABSOLUTE list, char* path) {
    static const auto get = Bind<decltype(::SHGetPathFromIDListA)>("shell32.dll", "SHGetPathFromIDListA");
    return get ? get(list, path) : FALSE;
}

HRESULT SHGetMalloc(IMalloc** allocator) {
    static const auto get = Bind<decltype(::SHGetMalloc)>("shell32.dll", "SHGetMalloc");
    return get ? get(allocator) : E_FAIL;
}

} // namespace late
