// A hidden top-level window for a run without screens: a mode 0 setup broadcasts its completion
// message, which only top-level windows receive (a message-only window gets no broadcast).
#pragma once

#include <windows.h>

class CompletionWindow {
  public:
    CompletionWindow();
    ~CompletionWindow();
    CompletionWindow(const CompletionWindow&) = delete;
    CompletionWindow& operator=(const CompletionWindow&) = delete;

    HWND Handle() const { return m_window; }

  private:
    HWND m_window = nullptr;
};
