#include "install/runner/CompletionWindow.h"

#include "install/runner/SetupWait.h"

namespace {

const char kClassName[] = "ScannerSetupCompletion";

LRESULT CALLBACK CompletionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EndsSetupWait(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

CompletionWindow::CompletionWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &CompletionProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass); // fails harmlessly when a second window of the run registers it again
    // Never shown: WS_POPUP without WS_VISIBLE, and no owner, so that a broadcast reaches it.
    m_window = CreateWindowExA(0, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
}

CompletionWindow::~CompletionWindow() {
    if (m_window)
        DestroyWindow(m_window);
}
