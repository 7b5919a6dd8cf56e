// The main menu run as the run sequence runs it, on a user-interface thread of its own, so that the
// test thread can drive its windows: configuration loaded for one model of a disc, the menu created
// modeless from its template, a message loop until MenuResult is set, and a new menu in the new
// language after a language switch.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class MenuThread {
  public:
    MenuThread(std::string discRoot, std::string languageCode);
    ~MenuThread();

    // False when no main menu came up.
    bool Start();
    // Starts the thread without waiting for its menu (which a message box may hold up); then
    // WaitForMenu.
    void Launch();
    bool WaitForMenu(unsigned timeoutMs = 15000);
    // The main menu now shown (a new one after a language switch).
    HWND Menu() const;
    // Runs the function on the user-interface thread and waits for it; only while no modal loop runs.
    void Run(const std::function<void()>& function) const;
    // Waits until the last main menu has gone; its MenuResult, or -1 on a time-out.
    int WaitForEnd(unsigned timeoutMs = 10000);
    // How many main menus were created so far.
    int MenusOpened() const { return m_menusOpened; }

  private:
    static DWORD WINAPI Main(void* self);
    void RunMenus();

    std::string m_discRoot;
    std::string m_languageCode;
    HANDLE m_thread = nullptr;
    HANDLE m_ready = nullptr;
    DWORD m_threadId = 0;
    volatile LONG m_menusOpened = 0;
    int m_result = -1;
};
