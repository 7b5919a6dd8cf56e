#include "tools/screentour/ScreenProbeClient.h"

#include "tools/screentour/ScreenProbe.h"

#include <cstring>
#include <string>

namespace {

// When the thread began, or 0 when that cannot be asked.
ULONGLONG ThreadStarted(DWORD threadId) {
    HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId);
    if (!thread)
        return 0;
    FILETIME created = {}, exited, kernel, user;
    GetThreadTimes(thread, &created, &exited, &kernel, &user);
    CloseHandle(thread);
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

} // namespace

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
    for (const auto& [thread, hooked] : m_hooks)
        UnhookWindowsHookEx(hooked.hook);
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
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    const ULONGLONG started = ThreadStarted(thread);
    Hooked& hooked = m_hooks[{process, thread}];
    if (hooked.hook && hooked.threadStarted != started) {
        UnhookWindowsHookEx(hooked.hook); // the thread it was set on has ended
        hooked.hook = nullptr;
    }
    if (!hooked.hook) {
        hooked.hook = SetWindowsHookExA(WH_CALLWNDPROC, m_hook, m_library, thread);
        hooked.threadStarted = started;
        if (!hooked.hook)
            return std::nullopt;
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
