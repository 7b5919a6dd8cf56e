// The runner's three waits on the test's own thread: what ends each of them, that every message is
// served meanwhile (or, in the drain, dropped), and that none of them spins.
#include "install/runner/DispatchingWaits.h"
#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The setups' message in these tests: setups of other tests broadcast the installer's own.
constexpr const char* kDoneMessage = "DispatchingWaitsTestDone";
constexpr UINT kCountedMessage = WM_APP + 1;
constexpr UINT kClearingMessage = WM_APP + 2;

int g_counted = 0;
volatile int g_flag = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCountedMessage) {
        ++g_counted;
        return 0;
    }
    if (message == kClearingMessage) {
        g_flag = 0;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The thread's processor time in milliseconds.
ULONGLONG ThreadMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 10000;
}

class Waits : public testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "DispatchingWaitsTest";
        RegisterClassA(&wc);
        // Top-level, so that the setups' broadcasts reach it; never shown.
        m_window = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ASSERT_NE(m_window, nullptr);
        g_counted = 0;
        m_done = RegisterWindowMessageA(kDoneMessage);
    }
    void TearDown() override {
        DestroyWindow(m_window);
        if (m_job != nullptr)
            CloseHandle(m_job);
    }

    // The setup stand-in with these options, its message being this test's; with a parent, started
    // as that process's child.
    HANDLE StartSetup(const std::string& options, HANDLE parent = nullptr) {
        std::string stub = "Z:" SETUPSTUB_EXE;
        for (char& c : stub)
            c = c == '/' ? '\\' : c;
        std::string commandLine = "\"" + stub + "\" /MESSAGE=" + kDoneMessage + " " + options;
        STARTUPINFOEXA startup{};
        startup.StartupInfo.cb = sizeof startup;
        std::vector<char> attributes;
        if (parent) {
            SIZE_T size = 0;
            InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
            attributes.resize(size);
            startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
            if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size) ||
                !UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_PARENT_PROCESS,
                                           &parent, sizeof parent, nullptr, nullptr))
                return nullptr;
        }
        PROCESS_INFORMATION process{};
        const BOOL started = CreateProcessA(stub.c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                                            CREATE_SUSPENDED | (parent ? EXTENDED_STARTUPINFO_PRESENT : 0),
                                            nullptr, nullptr, &startup.StartupInfo, &process);
        if (parent)
            DeleteProcThreadAttributeList(startup.lpAttributeList);
        if (!started)
            return nullptr;
        // In a job, so that the end of the child it hands over to can be seen too.
        if (m_job == nullptr)
            m_job = CreateJobObjectA(nullptr, nullptr);
        AssignProcessToJobObject(m_job, process.hProcess);
        ResumeThread(process.hThread);
        CloseHandle(process.hThread);
        return process.hProcess;
    }
    // Until every setup process has ended: a child that tells can still be posting copies of its
    // broadcast after the wait took the first, later on a busy machine.
    bool SetupsEnded() {
        return testsupport::waitUntil([&] {
            JOBOBJECT_BASIC_ACCOUNTING_INFORMATION job{};
            return QueryInformationJobObject(m_job, JobObjectBasicAccountingInformation, &job, sizeof job,
                                             nullptr) &&
                   job.ActiveProcesses == 0;
        });
    }

    HANDLE m_job = nullptr;
    HWND m_window = nullptr;
    UINT m_done = 0;
};

TEST_F(Waits, TheFlagWaitEndsByThePostedMessageOrByAHandlerAndServesEveryMessageMeanwhile) {
    const struct {
        const char* what;
        UINT ending;
        FlagClearedBy by;
    } cases[] = {{"the clearing message, posted", kClearingMessage + 100, FlagClearedBy::TakenMessage},
                 {"a handler of a sent message", kClearingMessage, FlagClearedBy::Elsewhere}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_flag = 1;
        g_counted = 0;
        const UINT clearing = kClearingMessage + 100;
        std::thread other([&] {
            for (int i = 0; i < 3; ++i) {
                PostMessageA(m_window, kCountedMessage, 0, 0);
                Sleep(100);
            }
            if (c.ending == clearing)
                PostMessageA(m_window, clearing, 7, 9); // any parameters
            else
                SendMessageA(m_window, c.ending, 0, 0);
        });
        const ULONGLONG cpu = ThreadMilliseconds();
        const DWORD start = GetTickCount();
        const FlagClearedBy by = DispatchUntilCleared(g_flag, clearing);
        other.join();
        EXPECT_EQ(by, c.by);
        EXPECT_EQ(g_flag, 0);
        EXPECT_EQ(g_counted, 3);
        EXPECT_GE(GetTickCount() - start, 250u);
        EXPECT_LT(ThreadMilliseconds() - cpu, 50u);
    }
}

TEST_F(Waits, WithASetupTheFlagWaitAlsoEndsWhenItsProcessesHaveEndedUntold) {
    constexpr DWORD kGrace = 700;
    const struct {
        const char* what;
        std::string options;
        FlagClearedBy by;
        DWORD atLeast; // milliseconds
    } cases[] = {
        {"it tells", "/NOTIFY /SHOW=300", FlagClearedBy::TakenMessage, 300},
        {"it crashes", "/NOTIFY /SHOW=300 /CRASH", FlagClearedBy::ProcessesEnded, 300 + kGrace},
        {"it never tells", "/SHOW=300", FlagClearedBy::ProcessesEnded, 300 + kGrace},
        // The child that does the work tells long after its parent ended and the grace time passed.
        {"it hands over to a child that tells", "/HANDOVER /NOTIFY /SHOW=2000", FlagClearedBy::TakenMessage,
         2000},
        {"it hands over to a child that never tells", "/HANDOVER /SHOW=2000", FlagClearedBy::ProcessesEnded,
         2000 + kGrace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A broadcast reaches every top-level window of the thread: copies of the last case's go.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        HANDLE setup = StartSetup(c.options);
        ASSERT_NE(setup, nullptr);
        g_flag = 1;
        const ULONGLONG cpu = ThreadMilliseconds();
        const DWORD start = GetTickCount();
        const FlagClearedBy by = DispatchUntilCleared(g_flag, m_done, setup, kGrace);
        const DWORD waited = GetTickCount() - start;
        EXPECT_EQ(by, c.by);
        EXPECT_EQ(g_flag, 0);
        EXPECT_GE(waited, c.atLeast);
        EXPECT_LT(waited, c.atLeast + 3000);
        EXPECT_LT(ThreadMilliseconds() - cpu, 300u);
        EXPECT_TRUE(SetupsEnded());
        CloseHandle(setup);
    }
}

// Steady message traffic does not put off the looks for new processes: a child that starts a
// grandchild and ends while the setup still runs is found in time, so the grandchild that does the
// work is waited for. Looked at only when the setup ends, the child would be gone and the wait over.
TEST_F(Waits, MessagesDoNotPutOffTheLookForChildren) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    HANDLE setup = StartSetup("/QUIET /SHOW=3000");
    ASSERT_NE(setup, nullptr);
    std::atomic<bool> waiting{true};
    std::thread traffic([&] {
        while (waiting) {
            PostMessageA(m_window, kCountedMessage, 0, 0);
            Sleep(50);
        }
    });
    std::thread starter([&] {
        Sleep(200);
        HANDLE child = StartSetup("/QUIET /SHOW=1200", setup);
        Sleep(600);
        HANDLE grandchild = child ? StartSetup("/QUIET /NOTIFY /SHOW=3500", child) : nullptr;
        for (HANDLE process : {child, grandchild})
            if (process)
                CloseHandle(process);
    });
    g_flag = 1;
    const DWORD start = GetTickCount();
    const FlagClearedBy by = DispatchUntilCleared(g_flag, m_done, setup, 500);
    const DWORD waited = GetTickCount() - start;
    waiting = false;
    traffic.join();
    starter.join();
    EXPECT_EQ(by, FlagClearedBy::TakenMessage);
    EXPECT_GE(waited, 4000u);
    CloseHandle(setup);
}

// An unattended run's wait for a setup handed to a running program ends at its limit, with a setup
// process still running or without one, and serves every message meanwhile.
TEST_F(Waits, TheFlagWaitEndsAtItsLimit) {
    for (const bool withSetup : {false, true}) {
        SCOPED_TRACE(withSetup ? "a setup still running" : "no setup process");
        HANDLE setup = withSetup ? StartSetup("/QUIET /SHOW=3000") : nullptr;
        g_flag = 1;
        g_counted = 0;
        std::thread other([&] {
            for (int i = 0; i < 3; ++i) {
                PostMessageA(m_window, kCountedMessage, 0, 0);
                Sleep(100);
            }
        });
        const ULONGLONG cpu = ThreadMilliseconds();
        const DWORD start = GetTickCount();
        const FlagClearedBy by = DispatchUntilCleared(g_flag, m_done, setup, 500, 800);
        const DWORD waited = GetTickCount() - start;
        other.join();
        EXPECT_EQ(by, FlagClearedBy::LimitReached);
        EXPECT_EQ(g_flag, 0);
        EXPECT_EQ(g_counted, 3);
        EXPECT_GE(waited, 800u);
        EXPECT_LT(waited, 800u + 2000u);
        EXPECT_LT(ThreadMilliseconds() - cpu, 100u);
        if (setup) {
            TerminateProcess(setup, 0);
            CloseHandle(setup);
        }
    }
}

TEST_F(Waits, TheProcessWaitEndsWithTheProcessAndServesEveryMessageMeanwhile) {
    HANDLE setup = StartSetup("/SHOW=800");
    ASSERT_NE(setup, nullptr);
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            PostMessageA(m_window, kCountedMessage, 0, 0);
            Sleep(100);
        }
    });
    const ULONGLONG cpu = ThreadMilliseconds();
    DispatchUntilProcessEnds(setup);
    other.join();
    EXPECT_EQ(WaitForSingleObject(setup, 0), WAIT_OBJECT_0);
    EXPECT_EQ(g_counted, 3);
    EXPECT_LT(ThreadMilliseconds() - cpu, 50u);
    CloseHandle(setup);
}

TEST_F(Waits, TheDrainDropsPostedMessagesButDeliversSentOnesAtOnce) {
    PostMessageA(m_window, kCountedMessage, 0, 0); // there already
    DWORD sendTook = 0;
    LRESULT sent = 0;
    std::thread other([&] {
        Sleep(150);
        PostMessageA(m_window, kCountedMessage, 0, 0);
        const DWORD start = GetTickCount();
        sent = SendMessageA(m_window, WM_GETTEXTLENGTH, 0, 0) + 1;
        sendTook = GetTickCount() - start;
    });
    const ULONGLONG cpu = ThreadMilliseconds();
    const DWORD start = GetTickCount();
    DiscardMessagesFor(600);
    const DWORD drained = GetTickCount() - start;
    other.join();
    EXPECT_GE(drained, 600u);
    EXPECT_LT(drained, 1500u);
    EXPECT_EQ(sent, 1); // answered by the window, inside the drain
    EXPECT_LT(sendTook, 200u);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(g_counted, 0);
    EXPECT_LT(ThreadMilliseconds() - cpu, 50u);
}

} // namespace
