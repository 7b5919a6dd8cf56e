#include "framework/LateBound.h"

namespace {

// The function, or null; looked up once (thread-safe: sounds are played from threads of their own).
template <typename Function> Function* Bind(const char* dll, const char* name) {
    HMODULE module = LoadLibraryA(dll);
    return module ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

} // namespace

namespace late {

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

} // namespace late
