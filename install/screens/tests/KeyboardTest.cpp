// The screens by keyboard alone, with real key presses: the focus path of Tab, Shift+Tab and the
// arrows in reading order, what Space, Enter, Escape and Alt+F4 do, and the focus cue.
#include "install/screens/tests/ScreensFixture.h"

#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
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

// The model choice as the start-up runs it: modal, on a thread of its own, before any screen, for
// the first models of the disc, in the foreground as at a start.
class ModelChoiceRun {
  public:
    ModelChoiceRun(const FixtureDisc& disc, size_t count) : m_discRoot(disc.Root()), m_models(disc.Models()) {
        parkPointer();
        m_models.resize(std::min(count, m_models.size()));
        m_thread = CreateThread(nullptr, 0, &Run, this, 0, &m_threadId);
        waitUntil([&] {
            EnumThreadWindows(m_threadId, &TakeShownWindow, reinterpret_cast<LPARAM>(&m_dialog));
            return m_dialog != nullptr;
        });
        waitUntil([&] { return GetForegroundWindow() == m_dialog && Focus() != nullptr; });
        // Without a window manager the display gives the keys to the window under the pointer once
        // a window that had them is gone: the pointer rests on the dialog's label, as a user's may.
        const RECT label = windowScreenRect(GetDlgItem(m_dialog, IDC_MODEL_LABEL));
        pointerMoveTo({(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    }
    ~ModelChoiceRun() {
        if (WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT)
            PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0); // a failed case left it open
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
    }
    ModelChoiceRun(const ModelChoiceRun&) = delete;
    ModelChoiceRun& operator=(const ModelChoiceRun&) = delete;

    HWND Dialog() const { return m_dialog; }
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(m_threadId, &info) ? info.hwndFocus : nullptr;
    }
    // Presses the keys in turn; after each, the focus is on the control of the step's id.
    void ExpectFocusPath(const std::vector<KeyStep>& steps) const {
        ExpectKeysMoveFocus(m_dialog, steps, [&] { return Focus(); });
    }
    // The dialog's result once the key ended it; -1 when it stayed open.
    INT_PTR ResultAfter(const char* key) {
        EXPECT_TRUE(pressKeys({key}));
        return WaitForSingleObject(m_thread, 5000) == WAIT_OBJECT_0 ? m_result : -1;
    }
    // The model chosen when the dialog ended.
    int Chosen() const { return m_chosen; }

  private:
    static BOOL CALLBACK TakeShownWindow(HWND window, LPARAM found) {
        if (IsWindowVisible(window))
            *reinterpret_cast<HWND*>(found) = window;
        return TRUE;
    }
    // Keys reach the window that has the display's input focus: the dialog's own thread makes it
    // the foreground window, as the system does for a program's first window.
    static void CALLBACK BringToFront(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &TakeShownWindow, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        KillTimer(nullptr, timer);
        SetForegroundWindow(dialog);
    }
    static DWORD WINAPI Run(void* parameter) {
        auto* self = static_cast<ModelChoiceRun*>(parameter);
        ModelStore.Clear();
        ModelStore.Load(self->m_discRoot + "Model.ini");
        LanguageCode = "1033";
        FoundModels = self->m_models;
        ModelDlg dialog(FoundModels.size() == 2 ? IDD_MODEL_RADIO : IDD_MODEL_LIST);
        SetTimer(nullptr, 0, 10, &BringToFront); // runs in the dialog's modal loop
        self->m_result = dialog.DoModal();
        self->m_chosen = SelectedModelIndex;
        return 0;
    }

    std::string m_discRoot;
    std::vector<std::string> m_models;
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
    HWND m_dialog = nullptr;
    INT_PTR m_result = -1;
    int m_chosen = -1;
};

// A model choice case: the keys with the focus each leaves, the key that ends the dialog, and the
// result and model it ends with.
struct ChoiceCase {
    const char* name;
    std::vector<KeyStep> path;
    const char* last;
    INT_PTR result;
    int chosen;
};

class ModelChoice : public Screens {
  protected:
    ModelChoice() : Screens("model-choice") {}
    void ExpectCases(size_t models, int firstFocus, const std::vector<ChoiceCase>& cases) {
        ASSERT_TRUE(m_disc.Ready());
        ASSERT_GE(m_disc.Models().size(), models);
        for (const ChoiceCase& c : cases) {
            SCOPED_TRACE(c.name);
            ModelChoiceRun run(m_disc, models); // each case a start of its own
            ASSERT_NE(run.Dialog(), nullptr);
            EXPECT_EQ(run.Focus(), GetDlgItem(run.Dialog(), firstFocus));
            run.ExpectFocusPath(c.path);
            EXPECT_EQ(run.ResultAfter(c.last), c.result);
            EXPECT_EQ(run.Chosen(), c.chosen);
        }
    }
};

// Two models, two radio buttons: Tab goes round the choice and the two buttons, the arrows stay
// within the radio buttons and choose as they move; Enter is the first button, Space presses the
// focused one, Escape and Alt+F4 close without a choice.
TEST_F(ModelChoice, RadioButtonsByKeys) {
    ExpectCases(2, IDC_MODEL_FIRST,
                {
                    {"Tab round, arrows within the choice, Enter goes on",
                     {{"Tab", IDC_MODEL_GO_ON},
                      {"Tab", IDC_MODEL_STOP},
                      {"Tab", IDC_MODEL_FIRST},
                      {"shift+Tab", IDC_MODEL_STOP},
                      {"shift+Tab", IDC_MODEL_GO_ON},
                      {"shift+Tab", IDC_MODEL_FIRST},
                      {"Down", IDC_MODEL_SECOND},
                      {"Down", IDC_MODEL_FIRST}, // round within the radio buttons
                      {"Up", IDC_MODEL_SECOND}},
                     "Return",
                     ModelDlg::kGoOn,
                     1},
                    {"The tab stop follows the choice",
                     {{"Down", IDC_MODEL_SECOND}, {"Tab", IDC_MODEL_GO_ON}, {"shift+Tab", IDC_MODEL_SECOND}},
                     "Return",
                     ModelDlg::kGoOn,
                     1},
                    {"Space on the first button goes on",
                     {{"Down", IDC_MODEL_SECOND}, {"Tab", IDC_MODEL_GO_ON}},
                     "space",
                     ModelDlg::kGoOn,
                     1},
                    {"Space on the second button stops",
                     {{"Tab", IDC_MODEL_GO_ON}, {"Tab", IDC_MODEL_STOP}},
                     "space",
                     ModelDlg::kStop,
                     0},
                    {"Escape closes without a choice", {}, "Escape", IDCANCEL, 0},
                    {"Alt+F4 closes without a choice", {}, "alt+F4", IDCANCEL, 0},
                });
}

// Three models and more, a list: Tab goes round the list and the two buttons, the arrows move
// the selection, which is the choice; Enter goes on with it, Space on the second button stops.
TEST_F(ModelChoice, ListByKeys) {
    ExpectCases(3, IDC_MODEL_LIST,
                {
                    {"Tab round, arrows choose, Enter goes on",
                     {{"Tab", IDC_MODEL_GO_ON},
                      {"Tab", IDC_MODEL_STOP},
                      {"Tab", IDC_MODEL_LIST},
                      {"shift+Tab", IDC_MODEL_STOP},
                      {"shift+Tab", IDC_MODEL_GO_ON},
                      {"shift+Tab", IDC_MODEL_LIST},
                      {"Down", IDC_MODEL_LIST},
                      {"Down", IDC_MODEL_LIST},
                      {"Up", IDC_MODEL_LIST}},
                     "Return",
                     ModelDlg::kGoOn,
                     1},
                    {"End chooses the last", {{"End", IDC_MODEL_LIST}}, "Return", ModelDlg::kGoOn, 2},
                    {"Space on the second button stops",
                     {{"Down", IDC_MODEL_LIST}, {"shift+Tab", IDC_MODEL_STOP}},
                     "space",
                     ModelDlg::kStop,
                     1},
                    {"Escape closes without a choice", {{"Down", IDC_MODEL_LIST}}, "Escape", IDCANCEL, 1},
                });
}

} // namespace
