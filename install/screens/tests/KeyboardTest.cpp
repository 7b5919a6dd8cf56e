// The screens by keyboard alone, with real key presses: the focus path of Tab, Shift+Tab and the
// arrows in reading order, what Space, Enter, Escape and Alt+F4 do, and the focus cue.
#include "install/screens/tests/ScreensFixture.h"

#include "install/screens/StandardDlg.h"

namespace {

using namespace screens_test;

class Keyboard : public Screens {
  protected:
    // The exit question comes up and Escape, pressed in it, declines it: the screen stays.
    void ExpectExitQuestionDeclinedByKey(HWND screen) {
        HWND box = WaitForExitQuestion();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(pressKeys({"Escape"}));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
        EXPECT_TRUE(Visible(screen));
        EXPECT_EQ(Result(), 0);
    }
    // The screen that `key` on `from` shows, once `from` is hidden.
    HWND ShownBy(const char* key, HWND from, HWND* handle) {
        EXPECT_TRUE(pressKeys({key}));
        HWND shown = nullptr;
        waitUntil([&] {
            shown = OnUi<HWND>([&] { return *handle; });
            return Visible(shown) && !IsWindowVisible(from);
        });
        return shown;
    }
    RgbImage Capture(int id) {
        m_thread->Run([] {}); // what the screen's thread had queued, repaints included, runs first
        RECT rect;
        GetWindowRect(GetDlgItem(m_menu, id), &rect);
        return captureScreenRect(rect);
    }
};

TEST_F(Keyboard, MainMenuInReadingOrderEscapeAndAltF4AskSpacePresses) {
    Open();
    // The focus starts at the top of the picture, whatever the template's order.
    EXPECT_TRUE(waitUntil([&] { return Focus() == GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE); }));
    ExpectFocusPath(m_menu, {
                                {"Tab", IDC_MAIN_ACROBAT},
                                {"Tab", IDC_MAIN_BROWSE},
                                {"Tab", IDC_MAIN_DOCUMENTS},
                                {"Tab", IDC_MAIN_WEB_LINK},
                                {"Tab", IDC_MAIN_LANGUAGE_LIST},
                                {"Tab", IDC_MAIN_EXIT},
                                {"Tab", IDC_MAIN_INSTALL_SOFTWARE}, // round again
                                {"shift+Tab", IDC_MAIN_EXIT},
                                {"shift+Tab", IDC_MAIN_LANGUAGE_LIST},
                                {"shift+Tab", IDC_MAIN_WEB_LINK},
                                {"Down", IDC_MAIN_WEB_LINK}, // a group of its own
                                {"shift+Tab", IDC_MAIN_DOCUMENTS},
                                {"Down", IDC_MAIN_INSTALL_SOFTWARE}, // round within the column
                                {"Up", IDC_MAIN_DOCUMENTS},
                                {"Left", IDC_MAIN_BROWSE},
                                {"Right", IDC_MAIN_DOCUMENTS},
                            });
    // The keyboard user reads the description of the focused button, as the pointer shows it.
    EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION),
              "Read the user's manual and the answers to frequently asked questions.");

    // The language list keeps its arrows: Down selects the next language without switching.
    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_WEB_LINK}, {"Tab", IDC_MAIN_LANGUAGE_LIST}});
    HWND list = GetDlgItem(m_menu, IDC_MAIN_LANGUAGE_LIST);
    const LRESULT selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
    ASSERT_TRUE(pressKeys({"alt+Down"})); // opens the list; Escape closes it and is no exit
    ASSERT_TRUE(waitUntil([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    ASSERT_TRUE(pressKeys({"Escape"}));
    ASSERT_TRUE(waitUntil([&] { return SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
    Sleep(300);
    WindowQuery question;
    question.title = kEnglishTitle;
    question.processId = GetCurrentProcessId();
    EXPECT_EQ(findMessageBox(question), nullptr);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), selected);

    // Escape and Alt+F4 ask the exit question on the main menu; Enter and Space press.
    ASSERT_TRUE(pressKeys({"Escape"}));
    ExpectExitQuestionDeclinedByKey(m_menu);
    ASSERT_TRUE(pressKeys({"alt+F4"}));
    ExpectExitQuestionDeclinedByKey(m_menu);
    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_EXIT}});
    ASSERT_TRUE(pressKeys({"space"}));
    ExpectExitQuestionDeclinedByKey(m_menu);
    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_INSTALL_SOFTWARE}});
    HWND installType = ShownBy("space", m_menu, &InstallTypeWindow);
    ASSERT_NE(installType, nullptr);
}

TEST_F(Keyboard, InstallTypeAndDocumentsScreensEscapeIsBackAndKeysFollowTheShownScreen) {
    Open();
    HWND installType = ShownBy("Return", m_menu, &InstallTypeWindow);
    ASSERT_NE(installType, nullptr);
    // The keys reach the shown screen, though the focus was on the hidden menu's button.
    ExpectFocusPath(installType, {
                                     {"Tab", IDC_TYPE_CUSTOM},
                                     {"Tab", IDC_TYPE_COMPACT},
                                     {"Tab", IDC_TYPE_BACK},
                                     {"Right", IDC_TYPE_EXIT},
                                     {"Right", IDC_TYPE_BACK}, // round within the line
                                     {"Tab", IDC_TYPE_EXIT},
                                     {"Tab", IDC_TYPE_STANDARD},
                                     {"Down", IDC_TYPE_CUSTOM},
                                     {"Up", IDC_TYPE_STANDARD},
                                     {"Up", IDC_TYPE_COMPACT},
                                 });
    ASSERT_TRUE(pressKeys({"alt+F4"}));
    ExpectExitQuestionDeclinedByKey(installType);
    // Escape is Back: the menu again, where its focus was.
    ASSERT_TRUE(pressKeys({"Escape"}));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(installType); }));
    ExpectFocusPath(m_menu,
                    {{"Tab", IDC_MAIN_ACROBAT}, {"Tab", IDC_MAIN_BROWSE}, {"Tab", IDC_MAIN_DOCUMENTS}});

    HWND documents = ShownBy("Return", m_menu, &DocumentWindow);
    ASSERT_NE(documents, nullptr);
    ExpectFocusPath(documents, {
                                   {"Tab", IDC_DOC_FAQ},
                                   {"Tab", IDC_DOC_BACK},
                                   {"Tab", IDC_DOC_EXIT},
                                   {"Tab", IDC_DOC_MANUAL},
                                   {"shift+Tab", IDC_DOC_EXIT},
                                   {"Left", IDC_DOC_BACK},
                               });
    ASSERT_TRUE(pressKeys({"Escape"}));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(documents); }));
    // Back by the keyboard, too.
    ExpectFocusPath(m_menu, {{"Down", IDC_MAIN_INSTALL_SOFTWARE}});
    ASSERT_EQ(ShownBy("Return", m_menu, &InstallTypeWindow), installType);
    ExpectFocusPath(installType, {{"Tab", IDC_TYPE_BACK}, {"Tab", IDC_TYPE_EXIT}});
    ASSERT_TRUE(pressKeys({"Return"}));
    ExpectExitQuestionDeclinedByKey(installType);
    ExpectFocusPath(installType, {{"shift+Tab", IDC_TYPE_BACK}});
    ASSERT_TRUE(pressKeys({"space"}));
    EXPECT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(installType); }));
}

TEST_F(Keyboard, FocusCueIsHiddenUntilTheKeyboardIsUsedAndLeavesNoTrace) {
    Open();
    ASSERT_TRUE(waitUntil([&] { return Focus() == GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE); }));
    // Focused but, for a mouse user, drawn as ever.
    Sleep(300);
    const RgbImage untouched = Capture(IDC_MAIN_INSTALL_SOFTWARE);
    ASSERT_GT(untouched.width, 0);

    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_ACROBAT}, {"shift+Tab", IDC_MAIN_INSTALL_SOFTWARE}});
    // The dotted frame lies one pixel inside the edge, in the button's text colour (white here).
    // The display shows a repaint a moment after it is done.
    int framed = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const RgbImage cued = Capture(IDC_MAIN_INSTALL_SOFTWARE);
            framed = 0;
            for (int x = 2; x < cued.width - 2; ++x)
                framed += cued.at(x, 1) != untouched.at(x, 1) && cued.at(x, 1) == Rgb{255, 255, 255};
            return framed > (cued.width - 4) / 3;
        },
        2000))
        << framed << " pixels of the frame's top";
    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_ACROBAT}});
    EXPECT_TRUE(
        waitUntil([&] { return Capture(IDC_MAIN_INSTALL_SOFTWARE).pixels == untouched.pixels; }, 2000))
        << "the cue left a trace";
    SaveArtifact(m_menu, "main-menu-focus-cue");
}

// While a setup runs the screen is disabled: a key must not start anything again.
TEST_F(Keyboard, DisabledScreenTakesNoKeys) {
    Open();
    ASSERT_TRUE(waitUntil([&] { return Focus() == GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE); }));
    m_thread->Run([&] { EnableWindow(m_menu, FALSE); });
    ASSERT_TRUE(pressKeys({"Tab", "space", "Return", "Escape"}));
    Sleep(500);
    EXPECT_EQ(OnUi<HWND>([] { return InstallTypeWindow; }), nullptr);
    EXPECT_EQ(findMessageBox({kEnglishTitle, "", GetCurrentProcessId()}), nullptr);
    m_thread->Run([&] { EnableWindow(m_menu, TRUE); });
    EXPECT_EQ(GetDlgCtrlID(Focus()), IDC_MAIN_INSTALL_SOFTWARE);
}

TEST_F(Keyboard, GermanScreensShowTheCueAndAreNamedInGerman) {
    Open("1031");
    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_ACROBAT}, {"shift+Tab", IDC_MAIN_INSTALL_SOFTWARE}});
    EXPECT_EQ(readAccessible(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE)).name, "Software installieren");
    EXPECT_EQ(readAccessible(GetDlgItem(m_menu, IDC_MAIN_EXIT)).name, "Beenden");
    SaveArtifact(m_menu, "main-menu-keyboard-German");
    HWND installType = ShownBy("space", m_menu, &InstallTypeWindow);
    ASSERT_NE(installType, nullptr);
    ExpectFocusPath(installType, {{"Tab", IDC_TYPE_CUSTOM}});
    SaveArtifact(installType, "install-type-keyboard-German");
    HWND custom = ShownBy("Return", installType, &CustomWindow);
    ASSERT_NE(custom, nullptr);
    ExpectFocusPath(custom, {{"Down", CStandardDlg::kFirstApplicationRowId}});
    SaveArtifact(custom, "selection-custom-keyboard-German");
}

} // namespace
