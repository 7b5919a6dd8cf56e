// The completion screen from the real template on a copy of the sample disc, run modally on a
// thread of its own as the runner runs it, and driven from the test thread. The restart request is
// recorded (RecordedRestart.cpp) instead of ending the Wine session.
#include "install/app/tests/FixtureDisc.h"
#include "install/screens/tests/RecordedRestart.h"

#include "framework/WinApp.h"
#include "install/app/Globals.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/res/ResourceIds.h"
#include "install/screens/CompleteDlg.h"
#include "testsupport/Clicks.h"
#include "testsupport/Keys.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace testsupport;

class CompletionScreen : public testing::Test {
  protected:
    CompletionScreen() : m_disc("completion") {}
    ~CompletionScreen() override {
        if (m_thread) {
            if (WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT && m_window)
                PostMessageA(m_window, WM_COMMAND, IDCANCEL, 0);
            WaitForSingleObject(m_thread, 10000);
            CloseHandle(m_thread);
        }
        ReleaseLanguageLibrary(m_language);
    }

    // Loads the disc's configuration in that language, as the main menu leaves it, and opens the
    // screen; false when it did not appear.
    bool Open(const char* languageCode) {
        ProgramFolder = m_disc.Root();
        ModelStore.Clear();
        ModelStore.Load(ProgramFolder + "Model.ini");
        FoundModels = {"SD3200"};
        SelectedModelIndex = 0;
        SmallModelTable = false;
        DataFolder = ProgramFolder + ModelStore.Value("MODEL", "SD3200") + "\\";
        LanguageCode = languageCode;
        m_language.programResources = AfxGetResourceHandle();
        LoadConfiguration(true, m_language);
        ExpandModelNames(LanguageStore.Value("REBOOT", "CAPTION"), "SD3200");
        m_caption = LanguageStore.Value("REBOOT", "CAPTION");

        RestartRecord() = RecordedRestart();
        DisableShutdownPrivilege();
        m_thread = CreateThread(nullptr, 0, &Main, this, 0, nullptr);
        m_window = waitForTopLevelWindow({m_caption, "#32770", GetCurrentProcessId()});
        return m_window != nullptr;
    }
    // DoModal's result once the screen has gone (the configuration is released again), or -1 when
    // it is still open after the time-out.
    INT_PTR WaitForResult() {
        if (WaitForSingleObject(m_thread, 10000) != WAIT_OBJECT_0)
            return -1;
        CloseHandle(std::exchange(m_thread, nullptr));
        ReleaseLanguageLibrary(m_language);
        return m_result;
    }
    bool Checked(int id) const {
        return SendMessageA(GetDlgItem(m_window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void Save(const std::string& name) const {
        Sleep(300);
        CreateDirectoryA("artifacts", nullptr);
        saveWindowPng(m_window, "artifacts\\" + name + ".png");
    }

    FixtureDisc m_disc;
    LanguageLibraryState m_language;
    std::string m_caption;
    HWND m_window = nullptr;
    bool m_pictureLoaded = false;

  private:
    static DWORD WINAPI Main(void* self) {
        auto* test = static_cast<CompletionScreen*>(self);
        CCompleteDlg screen;
        test->m_result = screen.DoModal();
        test->m_pictureLoaded = screen.m_picture.m_picture.m_valid != FALSE;
        return 0;
    }

    HANDLE m_thread = nullptr;
    INT_PTR m_result = -1;
};

TEST_F(CompletionScreen, ShowsItsTextsWithRestartNowCheckedAndTheHandlersMoveTheCheck) {
    const struct {
        const char* code;
        const char* language;
    } languages[] = {{"1033", "English"}, {"1031", "German"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        ASSERT_TRUE(Open(l.code));
        EXPECT_EQ(windowText(m_window), m_caption);
        const struct {
            int id;
            const char* key;
        } texts[] = {{IDC_COMPLETE_TOP_TEXT, "DESCRPTION-TOP"},
                     {IDC_COMPLETE_BOTTOM_TEXT, "DESCRPTION-BOTTOM"},
                     {IDC_COMPLETE_RESTART_NOW, "RESTART-YES"},
                     {IDC_COMPLETE_RESTART_LATER, "RESTART-NO"},
                     {IDC_COMPLETE_OK, "BUTTON TEXT"}};
        for (const auto& t : texts)
            EXPECT_EQ(windowText(GetDlgItem(m_window, t.id)), LanguageStore.Value("REBOOT", t.key)) << t.key;
        EXPECT_TRUE(Checked(IDC_COMPLETE_RESTART_NOW));
        EXPECT_FALSE(Checked(IDC_COMPLETE_RESTART_LATER));
        Save(std::string("completion-") + l.language);

        // A click on the checked button keeps it; a click on the other moves the check.
        const struct {
            int click;
            bool nowChecked;
        } clicks[] = {{IDC_COMPLETE_RESTART_NOW, true},
                      {IDC_COMPLETE_RESTART_LATER, false},
                      {IDC_COMPLETE_RESTART_LATER, false},
                      {IDC_COMPLETE_RESTART_NOW, true}};
        for (const auto& c : clicks) {
            pressButton(GetDlgItem(m_window, c.click));
            EXPECT_TRUE(waitUntil(
                [&] {
                    return Checked(IDC_COMPLETE_RESTART_NOW) == c.nowChecked &&
                           Checked(IDC_COMPLETE_RESTART_LATER) == !c.nowChecked;
                },
                3000))
                << c.click;
        }
        PostMessageA(m_window, WM_COMMAND, IDCANCEL, 0);
        ASSERT_EQ(WaitForResult(), IDCANCEL);
        EXPECT_TRUE(m_pictureLoaded);
    }
}

TEST_F(CompletionScreen, OnlyRestartNowWithOkRequestsARestartWithTheShutdownPrivilegeEnabled) {
    const struct {
        const char* what;
        bool chooseLater;
        UINT message;
        WPARAM wParam;
        INT_PTR result;
    } cases[] = {
        {"restart now, OK", false, WM_COMMAND, IDC_COMPLETE_OK, CCompleteDlg::kRestartRequested},
        {"restart later, OK", true, WM_COMMAND, IDC_COMPLETE_OK, CCompleteDlg::kRestartLater},
        {"Enter: OK is the default button", false, WM_KEYDOWN, VK_RETURN, CCompleteDlg::kRestartRequested},
        {"Escape", false, WM_COMMAND, IDCANCEL, IDCANCEL},
        {"close box", false, WM_SYSCOMMAND, SC_CLOSE, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open("1033"));
        if (c.chooseLater)
            pressButton(GetDlgItem(m_window, IDC_COMPLETE_RESTART_LATER));
        if (c.message == WM_COMMAND && c.wParam == IDC_COMPLETE_OK)
            pressButton(GetDlgItem(m_window, IDC_COMPLETE_OK));
        else
            PostMessageA(m_window, c.message, c.wParam, 0);
        ASSERT_EQ(WaitForResult(), c.result);
        const bool requested = c.result == CCompleteDlg::kRestartRequested;
        EXPECT_EQ(RestartRecord().requests, requested ? 1 : 0);
        EXPECT_EQ(RestartRecord().privilegeEnabled, requested);
    }
}

// By real keys, through the system's own dialog loop: Tab from OK reaches the choices in reading
// order, Space chooses, Enter is OK and Escape cancels.
TEST_F(CompletionScreen, KeyboardChoosesAndEnds) {
    const auto focusId = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(m_window, nullptr), &info);
        return GetDlgCtrlID(info.hwndFocus);
    };
    const struct {
        std::vector<std::string> keys;
        int focus;
        INT_PTR result;
    } cases[] = {
        {{"Tab", "Tab", "space", "Return"}, IDC_COMPLETE_RESTART_LATER, CCompleteDlg::kRestartLater},
        {{"Tab", "space", "Return"}, IDC_COMPLETE_RESTART_NOW, CCompleteDlg::kRestartRequested},
        {{"shift+Tab", "space", "Escape"}, IDC_COMPLETE_RESTART_LATER, IDCANCEL},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Open("1033"));
        SetForegroundWindow(m_window);
        ASSERT_TRUE(waitUntil([&] { return focusId() == IDC_COMPLETE_OK; }));
        ASSERT_TRUE(pressKeys(std::vector<std::string>(c.keys.begin(), c.keys.end() - 1)));
        EXPECT_TRUE(waitUntil([&] { return focusId() == c.focus && Checked(c.focus); }, 2000)) << c.keys[0];
        ASSERT_TRUE(pressKeys({c.keys.back()}));
        ASSERT_EQ(WaitForResult(), c.result) << c.keys[0];
        EXPECT_EQ(RestartRecord().requests, c.result == CCompleteDlg::kRestartRequested ? 1 : 0);
    }
}

TEST_F(CompletionScreen, APictureOnlyInTheDefaultLanguageIsShownAndNoneAtAllIsNotReported) {
    m_disc.RemoveFile("SD3200\\German\\FinishIcon.bmp");
    ASSERT_TRUE(Open("1031"));
    PostMessageA(m_window, WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(WaitForResult(), IDCANCEL);
    EXPECT_TRUE(m_pictureLoaded);

    m_disc.RemoveFile("SD3200\\English\\FinishIcon.bmp");
    ASSERT_TRUE(Open("1031"));
    Sleep(500);
    EXPECT_EQ(findMessageBox({"", "", GetCurrentProcessId()}), nullptr);
    PostMessageA(m_window, WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(WaitForResult(), IDCANCEL);
    EXPECT_FALSE(m_pictureLoaded);
}

} // namespace
