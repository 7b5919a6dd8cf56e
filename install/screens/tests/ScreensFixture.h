// The fixture of the screens' end-to-end tests: the main menu run on a thread of the test program
// on a copy of the sample disc, and helpers to read and drive the screens from the test thread.
#pragma once

#include "install/app/tests/FixtureDisc.h"
#include "install/screens/tests/MenuThread.h"

#include "install/app/Globals.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/controls/ToolTips.h"
#include "install/res/ResourceIds.h"
#include "install/screens/DocumentDlg.h"
#include "install/screens/InstallDlg.h"
#include "install/screens/ScreenWindows.h"
#include "testsupport/Accessible.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/Keys.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Pointer.h"
#include "testsupport/Registry.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace screens_test {

using namespace testsupport;

inline const char kEnglishTitle[] = "ScanDesk 3200 Setup";
inline const char kGermanTitle[] = "ScanDesk 3200 Installation";
inline const char kAcrobatKey[] = "Software\\ScreensTest\\Acrobat Reader";

inline std::string Text(HWND window, int id) {
    return windowText(GetDlgItem(window, id));
}

// The program that records what the shell opens with it.
inline std::string RecorderPath() {
    std::string recorder = DOCUMENT_RECORDER;
    for (char& c : recorder)
        if (c == '/')
            c = '\\';
    return recorder;
}

inline bool Visible(HWND window) {
    return IsWindow(window) && IsWindowVisible(window);
}

// A key pressed as the user presses it, and the control of the screen that has the focus after it.
struct KeyStep {
    const char* key;
    int focus;
};

// Presses the keys in turn; after each, `focus` gives the control of the step's id on the screen.
inline void ExpectKeysMoveFocus(HWND screen, const std::vector<KeyStep>& steps,
                                const std::function<HWND()>& focus) {
    std::string keys;
    for (const KeyStep& step : steps) {
        keys += std::string(keys.empty() ? "" : " ") + step.key;
        ASSERT_TRUE(pressKeys({step.key}));
        HWND expected = GetDlgItem(screen, step.focus);
        EXPECT_TRUE(waitUntil([&] { return focus() == expected; }, 2000))
            << "after " << keys << " the focus is on " << GetDlgCtrlID(focus()) << ", not " << step.focus;
    }
}

// A standard control, read through the system's own object, whose name and role are the system's.
inline const char kSystemObject[] = "\x01";

// What assistive software should read of a control: its name, role, and the states it must and
// must not have.
struct Expected {
    int id;
    std::string name;
    long role;
    long states = 0;
    long notStates = 0;
};

class Screens : public testing::Test {
  protected:
    explicit Screens(const char* name = "menu") : m_disc(name) {}

    void Open(const char* languageCode = "1033") {
        ASSERT_TRUE(m_disc.Ready());
        parkPointer();
        m_thread = std::make_unique<MenuThread>(m_disc.Root(), languageCode);
        ASSERT_TRUE(m_thread->Start());
        m_menu = m_thread->Menu();
        ASSERT_TRUE(waitUntil([&] { return Visible(m_menu); }));
    }
    // The window as it is on the screen once its pending paints are done, kept as a test artifact.
    void SaveArtifact(HWND window, const std::string& name) {
        m_thread->Run([&] { RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); });
        CreateDirectoryA("artifacts", nullptr);
        EXPECT_TRUE(saveWindowPng(window, "artifacts\\" + name + ".png")) << name;
    }
    // The menu's texts as the disc author sees them in the control's font: each big button's caption
    // on one line clear of the glyph at its left (a square of the button's height) on either side,
    // the web link on one line.
    void ExpectCaptionsFit() {
        m_thread->Run([&] {
            HDC dc = GetDC(m_menu);
            const auto extent = [&](const LOGFONTA& look, const std::string& text, UINT format, RECT box) {
                HFONT font = CreateFontIndirectA(&look);
                HGDIOBJ previous = SelectObject(dc, font);
                DrawTextA(dc, text.c_str(), -1, &box, format | DT_CALCRECT);
                TEXTMETRICA metrics;
                GetTextMetricsA(dc, &metrics);
                SelectObject(dc, previous);
                DeleteObject(font);
                return std::make_pair(box, metrics.tmHeight);
            };
            for (IButton* button :
                 {&Menu().m_installSoftware, &Menu().m_acrobat, &Menu().m_browse, &Menu().m_documents}) {
                RECT client;
                GetClientRect(button->m_hWnd, &client);
                for (int state : {IButton::kNormal, IButton::kHover}) {
                    const RECT box =
                        extent(button->m_styles[state].font, button->m_text, DT_SINGLELINE, client).first;
                    EXPECT_LE(box.right - box.left, client.right - 2 * client.bottom)
                        << button->m_text << " is wider than its button's face";
                }
            }
            RECT link;
            GetClientRect(Menu().m_webLink.m_hWnd, &link);
            const auto [box, lineHeight] =
                extent(Menu().m_webLink.m_styles[0].font, Menu().m_webLink.m_text, DT_WORDBREAK, link);
            EXPECT_LE(box.right - box.left, link.right) << Menu().m_webLink.m_text;
            EXPECT_EQ(box.bottom - box.top, lineHeight) << Menu().m_webLink.m_text << " wraps";
            ReleaseDC(m_menu, dc);
        });
    }
    // The tip of a control of the main menu, or of the given screen.
    std::string ToolTip(int id, HWND screen = nullptr) {
        HWND dialog = screen ? screen : m_menu;
        return OnUi<std::string>([&] {
            char text[256] = {};
            TOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = dialog;
            tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
            tool.lpszText = text;
            SendMessageA(ToolTipWindow, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
            return std::string(text);
        });
    }
    HWND Focus() {
        return OnUi<HWND>([] { return GetFocus(); });
    }
    // Presses the keys in turn; after each, the focus is on the control of the step's id on screen.
    void ExpectFocusPath(HWND screen, const std::vector<KeyStep>& steps) {
        ExpectKeysMoveFocus(screen, steps, [&] { return Focus(); });
    }
    // Every shown control of the screen is read as expected, and none is left out of the table.
    void ExpectAccessible(HWND screen, const std::vector<Expected>& table) {
        std::vector<int> seen;
        for (HWND control = GetWindow(screen, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            if (!IsWindowVisible(control))
                continue;
            const int id = GetDlgCtrlID(control);
            const auto expected =
                std::find_if(table.begin(), table.end(), [&](const Expected& e) { return e.id == id; });
            if (expected == table.end()) {
                ADD_FAILURE() << "control " << id << " (" << windowText(control) << ") is not in the table";
                continue;
            }
            seen.push_back(id);
            const AccessibleRead read = readAccessible(control);
            ASSERT_TRUE(read.found) << id;
            if (expected->name == kSystemObject) {
                EXPECT_EQ(read.state & expected->states, expected->states) << id;
                continue;
            }
            EXPECT_EQ(read.name, expected->name) << id;
            EXPECT_EQ(roleText(read.role), roleText(expected->role)) << id << " " << read.name;
            EXPECT_EQ(read.state & expected->states, expected->states) << id << " " << read.name;
            EXPECT_EQ(read.state & expected->notStates, 0) << id << " " << read.name;
        }
        for (const Expected& e : table)
            EXPECT_NE(std::find(seen.begin(), seen.end(), e.id), seen.end())
                << e.id << " " << e.name << " not shown";
    }
    CInstallDlg& Menu() { return *static_cast<CInstallDlg*>(CWnd::FromHandlePermanent(m_menu)); }
    template <class T> T OnUi(const std::function<T()>& read) {
        T value{};
        m_thread->Run([&] { value = read(); });
        return value;
    }
    int Result() {
        return OnUi<int>([] { return MenuResult; });
    }

    // Selects the language's item of the menu's list as the user would, which notifies the menu.
    void SelectLanguage(int code) {
        HWND list = GetDlgItem(m_menu, IDC_MAIN_LANGUAGE_LIST);
        const int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (SendMessageA(list, CB_GETITEMDATA, i, 0) == code)
                SendMessageA(list, CB_SETCURSEL, i, 0);
        SendMessageA(m_menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }

    // Presses the menu's Documents button and gives the documents screen once it is shown.
    HWND OpenDocuments() {
        pressButton(GetDlgItem(m_menu, IDC_MAIN_DOCUMENTS));
        HWND documents = nullptr;
        waitUntil([&] {
            documents = OnUi<HWND>([] { return DocumentWindow; });
            return Visible(documents) && !IsWindowVisible(m_menu);
        });
        return documents;
    }

    HWND WaitForExitQuestion(const char* title = kEnglishTitle) {
        WindowQuery query;
        query.title = title;
        query.processId = GetCurrentProcessId();
        return waitForMessageBox(query);
    }

    FixtureDisc m_disc;
    std::unique_ptr<MenuThread> m_thread;
    HWND m_menu = nullptr;
};

} // namespace screens_test
