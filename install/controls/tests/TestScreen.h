// A screen built on the frame from the test template: two described buttons, a Back and an Exit
// button with tooltips, a toggling list item, a link and the description label. It records what it
// paints, and runs on a user-interface thread of its own so the test thread can drive the pointer.
#pragma once

#include "install/controls/IButton.h"
#include "install/controls/IStatic.h"
#include "install/controls/ScreenFrame.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

extern HWND TestScreenWindow;

class TestScreen : public ScreenFrame {
  public:
    TestScreen();

    IButton m_a, m_b, m_back, m_exit, m_item;
    IStatic m_link, m_description;

    // The bounding boxes and areas of the dialog's update regions, one per WM_PAINT.
    struct Paint {
        RECT box;
        long area;
    };
    std::vector<Paint> m_paints;

    // Each hover command as it arrived, with the hovered button's centre pixel as painted by then
    // and the performance counter at that moment.
    struct Hover {
        int command;
        COLORREF painted;
        LARGE_INTEGER when;
    };
    std::vector<Hover> m_hovers;
    // Button A's m_onClick ("callback ") and BN_CLICKED ("notification "), in order.
    std::string m_clicksA;
    std::vector<int> m_linkPresses; // the link's m_onClick arguments

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnPaint();
    LRESULT OnRun(WPARAM, LPARAM function);
    void OnClickA() { m_clicksA += "notification "; }
    void OnHover(UINT command);

    DECLARE_MESSAGE_MAP()
};

// Runs a TestScreen (or, with a null factory result, nothing) on a thread of its own.
class ScreenThread {
  public:
    ScreenThread();
    ~ScreenThread();

    // False when the dialog did not come up (for example because a message box holds it).
    bool Start();
    HWND Window() const { return m_window; }
    TestScreen& Screen() { return *m_screen; }
    // Runs the function on the user-interface thread and waits for it.
    void Run(const std::function<void()>& function) const;

  private:
    static DWORD WINAPI Main(void* self);

    HANDLE m_thread = nullptr;
    HANDLE m_ready = nullptr;
    DWORD m_threadId = 0;
    HWND m_window = nullptr;
    TestScreen* m_screen = nullptr;
};

// The region's area in pixels.
long RegionArea(HRGN region);
