#pragma once
// Finding windows of any process and reading their texts.

#include "testsupport/Wait.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// What a top-level window must match; empty or zero fields match anything.
struct WindowQuery {
    std::string title;     // the whole window text
    std::string className; // for example "#32770" for dialogs and message boxes
    DWORD processId = 0;
    HWND owner = nullptr;
    bool visibleOnly = true;
};

// In Z order, topmost first.
std::vector<HWND> findTopLevelWindows(const WindowQuery& query);
HWND findTopLevelWindow(const WindowQuery& query);
// The first matching window, or nullptr when none appeared before the time-out.
HWND waitForTopLevelWindow(const WindowQuery& query, unsigned timeoutMs = defaultTimeoutMs);

// A descendant (at any depth) with this control id, or nullptr.
HWND findControl(HWND parent, int id);
HWND waitForControl(HWND parent, int id, unsigned timeoutMs = defaultTimeoutMs);

// WM_GETTEXT, which works across processes (GetWindowText does not ask other processes' windows);
// empty when the window does not answer within a few seconds.
std::string windowText(HWND window);
bool waitForWindowText(HWND window, const std::string& text, unsigned timeoutMs = defaultTimeoutMs);
std::string windowClassName(HWND window);
DWORD windowProcessId(HWND window);

// Screen coordinates; the centre is where a click on the control lands.
RECT windowScreenRect(HWND window);
RECT clientScreenRect(HWND window);
POINT centreOnScreen(HWND window);

} // namespace testsupport
