#include "td32/buttons/MessagePumpingWait.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

std::vector<UINT> dispatched;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP || message == ReleaseWaitMessage || message == WM_TIMER) {
        dispatched.push_back(message);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class RecordingWindow {
  public:
    RecordingWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "PumpingWaitTest";
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("PumpingWaitTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
        dispatched.clear();
    }
    ~RecordingWindow() {
        DestroyWindow(window_);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    HWND get() const { return window_; }

  private:
    HWND window_;
};

// An event set by another thread after `milliseconds`.
class LateEvent {
  public:
    explicit LateEvent(DWORD milliseconds) : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        setter_ = std::thread([this, milliseconds] {
            Sleep(milliseconds);
            SetEvent(event_);
        });
    }
    ~LateEvent() {
        setter_.join();
        CloseHandle(event_);
    }
    HANDLE get() const { return event_; }

  private:
    HANDLE event_;
    std::thread setter_;
};

TEST(WaitPumpingMessages, DispatchesWhatArrivesUntilTheHandleIsSignalled) {
    RecordingWindow window;
    for (int i = 0; i < 3; ++i) {
        PostMessageA(window.get(), WM_APP, 0, 0);
    }
    SetTimer(window.get(), 1, 50, nullptr);
    LateEvent ended(400);
    EXPECT_EQ(WaitPumpingMessages(ended.get(), INFINITE, window.get()), WaitEnd::Signalled);
    KillTimer(window.get(), 1);
    int posted = 0, ticks = 0;
    for (UINT message : dispatched) {
        posted += message == WM_APP;
        ticks += message == WM_TIMER;
    }
    EXPECT_EQ(posted, 3) << "messages queued before the wait are dispatched too";
    EXPECT_GE(ticks, 3) << "timer ticks go on during the wait";
}

TEST(WaitPumpingMessages, OnlyTheReleaseMessageToTheWindowEndsTheWait) {
    RecordingWindow window;
    RecordingWindow other;
    PostMessageA(window.get(), ReleaseWaitMessage, 0x514, 0);
    PostMessageA(other.get(), ReleaseWaitMessage, ReleaseWaitCode, 0);
    PostMessageA(window.get(), ReleaseWaitMessage, ReleaseWaitCode, 0);
    PostMessageA(window.get(), WM_APP, 0, 0);
    LateEvent never(3000);
    DWORD start = GetTickCount();
    EXPECT_EQ(WaitPumpingMessages(never.get(), INFINITE, window.get()), WaitEnd::Released);
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(dispatched, (std::vector<UINT>{ReleaseWaitMessage, ReleaseWaitMessage}))
        << "the other code and the other window's message are dispatched, the release is not";
    MSG left;
    ASSERT_TRUE(PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(left.message, static_cast<UINT>(WM_APP)) << "what follows the release stays queued";
}

TEST(WaitPumpingMessages, WithoutReleaseWindowTheMessageIsDispatched) {
    RecordingWindow window;
    PostMessageA(window.get(), ReleaseWaitMessage, ReleaseWaitCode, 0);
    EXPECT_EQ(WaitPumpingMessages(nullptr, 200, nullptr), WaitEnd::TimedOut);
    EXPECT_EQ(dispatched, std::vector<UINT>{ReleaseWaitMessage});
}

TEST(WaitPumpingMessages, QuitEndsTheWaitAndStaysForTheMessageLoop) {
    RecordingWindow window;
    PostQuitMessage(7);
    LateEvent never(1000);
    EXPECT_EQ(WaitPumpingMessages(never.get(), INFINITE, window.get()), WaitEnd::Quit);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
}

ULONGLONG ProcessCpuMilliseconds() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto value = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 10000;
    };
    return value(kernel) + value(user);
}

TEST(WaitPumpingMessages, ALongWaitUsesNoProcessorTime) {
    RecordingWindow window;
    LateEvent ended(1500);
    const ULONGLONG before = ProcessCpuMilliseconds();
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitPumpingMessages(ended.get(), INFINITE, window.get()), WaitEnd::Signalled);
    EXPECT_GE(GetTickCount() - start, 1400u);
    EXPECT_LT(ProcessCpuMilliseconds() - before, 100u) << "a spinning wait would use the whole 1.5 s";
}

TEST(WaitPumpingMessages, TimeOutWithoutHandle) {
    RecordingWindow window;
    const DWORD start = GetTickCount();
    EXPECT_EQ(WaitPumpingMessages(nullptr, 300, window.get()), WaitEnd::TimedOut);
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 290u);
    EXPECT_LT(elapsed, 1000u);
}

} // namespace
