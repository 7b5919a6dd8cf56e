#include "testsupport/WindowSearch.h"

#include <vector>

namespace testsupport {
namespace {

constexpr UINT answerTimeoutMs = 5000;

bool matches(HWND window, const WindowQuery& query) {
    if (query.visibleOnly && !IsWindowVisible(window))
        return false;
    if (query.processId != 0 && windowProcessId(window) != query.processId)
        return false;
    if (query.owner != nullptr && GetWindow(window, GW_OWNER) != query.owner)
        return false;
    if (!query.className.empty() && windowClassName(window) != query.className)
        return false;
    return query.title.empty() || windowText(window) == query.title;
}

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK matchControlId(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<ControlSearch*>(param);
    if (GetDlgCtrlID(child) != search->id)
        return TRUE;
    search->found = child;
    return FALSE;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> findTopLevelWindows(const WindowQuery& query) {
    // Collect first: matching sends messages, which must not run inside the enumeration.
    std::vector<HWND> windows, found;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        if (matches(window, query))
            found.push_back(window);
    return found;
}

HWND findTopLevelWindow(const WindowQuery& query) {
    const std::vector<HWND> found = findTopLevelWindows(query);
    return found.empty() ? nullptr : found.front();
}

HWND waitForTopLevelWindow(const WindowQuery& query, unsigned timeoutMs) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findTopLevelWindow(query)) != nullptr; }, timeoutMs);
    return found;
}

HWND findControl(HWND parent, int id) {
    ControlSearch search{id, nullptr};
    EnumChildWindows(parent, matchControlId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForControl(HWND parent, int id, unsigned timeoutMs) {
    HWND found = nullptr;
    waitUntil([&] { return (found = findControl(parent, id)) != nullptr; }, timeoutMs);
    return found;
}

std::string windowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, answerTimeoutMs, &length))
        return {};
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                             SMTO_ABORTIFHUNG, answerTimeoutMs, &copied))
        return {};
    text.resize(copied < text.size() ? copied : text.size() - 1);
    return text;
}

bool waitForWindowText(HWND window, const std::string& text, unsigned timeoutMs) {
    return waitUntil([&] { return windowText(window) == text; }, timeoutMs);
}

std::string windowClassName(HWND window) {
    char name[256] = "";
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

DWORD windowProcessId(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

RECT windowScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT clientScreenRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

POINT centreOnScreen(HWND window) {
    const RECT rect = clientScreenRect(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace testsupport
