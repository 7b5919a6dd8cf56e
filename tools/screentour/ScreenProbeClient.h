// The tour's side of the screen probe: sets the probe's hook on each installer thread it asks about
// and reads the facts of a screen from it.
#pragma once

#include "tools/screentour/ScreenFindings.h"

#include <windows.h>

#include <map>
#include <optional>
#include <utility>

class ScreenProbeClient {
  public:
    ScreenProbeClient();
    ~ScreenProbeClient();
    ScreenProbeClient(const ScreenProbeClient&) = delete;
    ScreenProbeClient& operator=(const ScreenProbeClient&) = delete;

    // Nothing when the probe is missing or the window's thread does not answer.
    std::optional<ScreenFacts> Read(HWND window);

  private:
    HMODULE m_library = nullptr;
    HOOKPROC m_hook = nullptr;
    HANDLE m_block = nullptr;
    void* m_view = nullptr;
    UINT m_message = 0;
    // A hook lives as long as its thread; a new thread may get the id of an ended one, also in
    // another process, so each is known by process, thread and the time the thread began.
    struct Hooked {
        HHOOK hook = nullptr;
        ULONGLONG threadStarted = 0;
    };
    std::map<std::pair<DWORD, DWORD>, Hooked> m_hooks; // by process and thread
};
