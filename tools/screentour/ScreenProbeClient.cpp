#include "tools/screentour/ScreenProbeClient.h"

#include "tools/screentour/ScreenProbe.h"

#include <cstring>
#include <string>

ScreenProbeClient::ScreenProbeClient() : m_message(RegisterWindowMessageA(kProbeMessage)) {
    // The probe lies beside the tour; a hook in another process must live in a library.
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    path = path.substr(0, path.find_last_of('\\') + 1) + "screen_probe.dll";
    m_library = LoadLibraryA(path.c_str());
    if (m_library)
        m_hook =
            reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(m_library, "ScreenProbeHook")));
    m_block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kProbeBlockSize,
                                 ProbeBlockName(GetCurrentProcessId()).c_str());
    if (m_block)
        m_view = MapViewOfFile(m_block, FILE_MAP_ALL_ACCESS, 0, 0, kProbeBlockSize);
}

ScreenProbeClient::~ScreenProbeClient() {
    for (const auto& [thread, hook] : m_hooks)
        UnhookWindowsHookEx(hook);
    if (m_view)
        UnmapViewOfFile(m_view);
    if (m_block)
        CloseHandle(m_block);
    if (m_library)
        FreeLibrary(m_library);
}

std::optional<ScreenFacts> ScreenProbeClient::Read(HWND window) {
    if (!m_hook || !m_view)
        return std::nullopt;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!m_hooks.count(thread)) {
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, m_hook, m_library, thread);
        if (!hook)
            return std::nullopt;
        m_hooks[thread] = hook;
    }
    const DWORD none = 0;
    std::memcpy(m_view, &none, sizeof none);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, m_message, GetCurrentProcessId(), 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             10000, &answer))
        return std::nullopt;
    DWORD length = 0;
    std::memcpy(&length, m_view, sizeof length);
    if (length == 0)
        return std::nullopt;
    return ReadScreenFacts(std::string(static_cast<const char*>(m_view) + sizeof length, length));
}
