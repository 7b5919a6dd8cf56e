#include "install/screens/tests/ScreensFixture.h"

namespace {

using namespace screens_test;

TEST_F(Screens, MainMenuShowsTheDiscTextsAndIgnoresOkAndCancel) {
    Open();
    EXPECT_EQ(windowText(m_menu), kEnglishTitle);
    EXPECT_TRUE(GetWindowLongA(m_menu, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(OnUi<std::string>([&] { return Menu().m_mainText.m_text; }),
              "Welcome to the setup of your Veltra ScanDesk 3200 Scanner.\nChoose an item on the "
              "right to begin.");
    EXPECT_EQ(OnUi<std::string>([&] { return Menu().m_installSoftware.m_text; }), "Install Software");
    EXPECT_EQ(OnUi<std::string>([&] { return Menu().m_exit.m_text; }), "");
    EXPECT_EQ(Text(m_menu, IDC_MAIN_WEB_LINK), "http://veltra.example/");
    EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION), "");
    // Every later reader sees the model names in the stored texts.
    EXPECT_EQ(
        OnUi<std::string>([] { return LanguageStore.Value("DOCUMENT", "MANUAL TEXT"); }),
        "$07,The ScanDesk 3200 user's manual: setting up the scanner, scanning, and care of the scanner.");
    EXPECT_EQ(OnUi<std::string>([] { return LanguageStore.Value("REBOOT", "CAPTION"); }),
              "ScanDesk 3200 Setup Complete");

    HWND list = GetDlgItem(m_menu, IDC_MAIN_LANGUAGE_LIST);
    EXPECT_TRUE(Visible(list));
    EXPECT_TRUE(Visible(GetDlgItem(m_menu, IDC_MAIN_LANGUAGE_PICTURE)));
    ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
    const LRESULT selected = SendMessageA(list, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageA(list, CB_GETITEMDATA, selected, 0), 1033);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_menu, IDC_MAIN_ACROBAT_INSTALLED)));
    SaveArtifact(m_menu, "main-menu-English");
    ExpectCaptionsFit();

    // Each big button's hover, through its relay, describes it; the background clears the description.
    const std::pair<int, const char*> described[] = {
        {IDC_MAIN_INSTALL_SOFTWARE,
         "Installs the scanner driver and the applications that come with your scanner."},
        {IDC_MAIN_ACROBAT, "Installs Acrobat Reader, which you need to read the manuals on this disc."},
        {IDC_MAIN_BROWSE, "Shows the contents of this disc in a folder window."},
        {IDC_MAIN_DOCUMENTS, "Read the user's manual and the answers to frequently asked questions."},
    };
    // The bitmap button takes "pressed since the last look" for a held button, so a click by an
    // earlier test (of any process) would stop the first hover; one look here clears that.
    m_thread->Run([] { GetAsyncKeyState(VK_LBUTTON); });
    for (const auto& [id, description] : described) {
        SendMessageA(GetDlgItem(m_menu, id), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
        EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION), description) << id;
    }
    SendMessageA(m_menu, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION), "");

    // The small pictures show no text; their texts are their tips (Exit's: before its question).
    EXPECT_EQ(ToolTip(IDC_MAIN_EXIT), "Exit");
    EXPECT_EQ(ToolTip(IDC_MAIN_LANGUAGE_PICTURE), "Choose another language for the setup");

    // The dialog manager's IDOK and IDCANCEL close no screen (what the keys do is the keyboard
    // tests' part).
    SendMessageA(m_menu, WM_COMMAND, IDOK, 0);
    SendMessageA(m_menu, WM_COMMAND, IDCANCEL, 0);
    Sleep(300);
    EXPECT_TRUE(Visible(m_menu));
    EXPECT_EQ(Result(), 0);
}

TEST_F(Screens, ExitQuestionCancelKeepsEverythingAndOkFromAnyScreenEndsTheInstaller) {
    Open();
    pressButton(GetDlgItem(m_menu, IDC_MAIN_EXIT));
    HWND box = WaitForExitQuestion();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), "Do you want to quit the setup?");
    EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Warning);
    EXPECT_TRUE(pressMessageBoxButton(box, IDCANCEL));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(Visible(m_menu));
    EXPECT_TRUE(GetWindowLongA(m_menu, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(Result(), 0);

    // The documents screen forwards its close request and its Exit to the same question.
    HWND documents = OpenDocuments();
    ASSERT_NE(documents, nullptr);
    PostMessageA(documents, WM_CLOSE, 0, 0);
    box = WaitForExitQuestion();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pressMessageBoxButton(box, IDCANCEL));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(Visible(documents));
    pressButton(GetDlgItem(documents, IDC_DOC_EXIT));
    box = WaitForExitQuestion();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    EXPECT_EQ(m_thread->WaitForEnd(), 1);
    EXPECT_EQ(m_thread->MenusOpened(), 1);
    EXPECT_FALSE(IsWindow(documents)); // the menu's destruction takes the other screens along
    EXPECT_EQ(DocumentWindow, nullptr);
}

TEST_F(Screens, LanguageSwitchClosesTheScreensAndReopensTheMenuInTheNewLanguage) {
    Open();
    HWND documents = OpenDocuments();
    ASSERT_NE(documents, nullptr);
    pressButton(GetDlgItem(documents, IDC_DOC_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(documents); }));

    SelectLanguage(1033); // the current language: nothing happens
    Sleep(300);
    EXPECT_EQ(Result(), 0);
    EXPECT_TRUE(IsWindow(documents));

    SelectLanguage(1031);
    WindowQuery german;
    german.title = kGermanTitle;
    german.processId = GetCurrentProcessId();
    HWND reopened = waitForTopLevelWindow(german);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(m_thread->MenusOpened(), 2);
    EXPECT_FALSE(IsWindow(m_menu));
    EXPECT_FALSE(IsWindow(documents));
    m_menu = reopened;
    EXPECT_EQ(OnUi<std::string>([] { return LanguageCode; }), "1031");
    EXPECT_EQ(OnUi<HWND>([] { return DocumentWindow; }), nullptr);
    EXPECT_EQ(OnUi<std::string>([&] { return Menu().m_installSoftware.m_text; }), "Software installieren");
    ASSERT_TRUE(waitUntil([&] { return Visible(reopened); }));
    SaveArtifact(reopened, "main-menu-German");
    ExpectCaptionsFit();

    // The new menu's screens are new ones, in the new language.
    documents = OpenDocuments();
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(windowText(documents), kGermanTitle);
}

// How long a language switch takes, from the list's change to the new menu being shown; the
// median of ten switches goes to the test's output.
TEST_F(Screens, LanguageSwitchTime) {
    Open();
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        const bool german = i % 2 == 0;
        WindowQuery next;
        next.title = german ? kGermanTitle : kEnglishTitle;
        next.processId = GetCurrentProcessId();
        LARGE_INTEGER frequency, start, end;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        SelectLanguage(german ? 1031 : 1033);
        HWND reopened = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            reopened = findTopLevelWindow(next);
            return reopened && reopened != m_menu;
        }));
        QueryPerformanceCounter(&end);
        times.push_back(1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart);
        m_menu = reopened;
    }
    EXPECT_EQ(m_thread->MenusOpened(), 11);
    std::sort(times.begin(), times.end());
    const double median = (times[4] + times[5]) / 2;
    RecordProperty("language_switch_median_ms", std::to_string(median));
    std::printf("language switch: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", median, times.front(),
                times.back());
}

TEST_F(Screens, OneLanguageOffersNoListAndMissingPicturesAreReported) {
    const std::string apIni = m_disc.Root() + "SD3200\\AP.INI";
    WritePrivateProfileStringA("LANGUAGE", "1031", nullptr, apIni.c_str());
    WritePrivateProfileStringA("LANGUAGE", "1041", nullptr, apIni.c_str());
    // Languages.bmp is missing only where it matters: here the list is not offered.
    DeleteFileA((m_disc.LanguageFolder("English") + "Languages.bmp").c_str());
    Open();
    for (int id : {IDC_MAIN_LANGUAGE_LIST, IDC_MAIN_LANGUAGE_CAPTION, IDC_MAIN_LANGUAGE_PICTURE})
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(m_menu, id))) << id;
    EXPECT_EQ(findMessageBox({"", "", GetCurrentProcessId()}), nullptr);
}

TEST_F(Screens, MissingBackgroundAndLanguagePictureAreReportedAndTheMenuGoesOn) {
    for (const char* language : {"English", "German", "Japanese"}) {
        DeleteFileA((m_disc.LanguageFolder(language) + "BackGround.bmp").c_str());
        DeleteFileA((m_disc.LanguageFolder(language) + "Languages.bmp").c_str());
    }
    parkPointer();
    m_thread = std::make_unique<MenuThread>(m_disc.Root(), "1033");
    m_thread->Launch();
    WindowQuery error;
    error.title = "Error";
    error.processId = GetCurrentProcessId();
    for (const char* text : {"Background.bmp not found", "Languages.bmp not found"}) {
        HWND box = waitForMessageBox(error);
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(messageBoxText(box), text);
        EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Error);
        EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    }
    ASSERT_TRUE(m_thread->WaitForMenu());
    m_menu = m_thread->Menu();
    EXPECT_TRUE(waitUntil([&] { return Visible(m_menu); }));
}

TEST_F(Screens, MissingHandCursorLeavesThePointerWithoutAnImageOverTheButtons) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "without Hand.cur" : "with Hand.cur");
        if (missing)
            DeleteFileA((m_disc.Root() + "SD3200\\Hand.cur").c_str());
        Open();
        m_thread->Run([] { GetAsyncKeyState(VK_LBUTTON); }); // see the hover test above
        SendMessageA(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE), WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
        // The hover works either way; only the pointer's picture differs.
        EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION),
                  "Installs the scanner driver and the applications that come with your scanner.");
        const HCURSOR cursor = OnUi<HCURSOR>([] { return GetCursor(); });
        if (missing)
            EXPECT_EQ(cursor, nullptr);
        else
            EXPECT_TRUE(cursor && cursor != LoadCursor(nullptr, IDC_ARROW));
        m_thread->Run([] {
            MenuResult = 1;
            PostMessageA(MainMenuWindow, WM_NULL, 0, 0);
        });
        EXPECT_EQ(m_thread->WaitForEnd(), 1);
    }
}

TEST_F(Screens, WebLinkOpensItsTextThroughTheShell) {
    // A URL scheme of the test's own, whose program records what it was given.
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string log = std::string(temp) + "screens-link.txt";
    DeleteFileA(log.c_str());
    SetEnvironmentVariableA("SCREENS_OPENED_LOG", log.c_str());
    writeRegistryString(HKEY_CLASSES_ROOT, "screenstest", "URL Protocol", "");
    writeRegistryString(HKEY_CLASSES_ROOT, "screenstest\\shell\\open\\command", "",
                        quoteArgument(RecorderPath()) + " \"%1\"");
    m_disc.SetText("English", "INSTALL", "WWW", "$04,screenstest:veltra-home");
    Open();
    clickByMessages(GetDlgItem(m_menu, IDC_MAIN_WEB_LINK));
    std::string opened;
    EXPECT_TRUE(waitUntil([&] {
        std::ifstream file(log);
        std::getline(file, opened);
        return !opened.empty();
    }));
    EXPECT_EQ(opened, "screenstest:veltra-home");
    deleteRegistryTree(HKEY_CLASSES_ROOT, "screenstest");
    DeleteFileA(log.c_str());
}

class Acrobat : public Screens {
  protected:
    Acrobat() : Screens("acrobat") {}
    void SetUp() override { deleteRegistryTree(HKEY_CURRENT_USER, "Software\\ScreensTest"); }
    void TearDown() override { deleteRegistryTree(HKEY_CURRENT_USER, "Software\\ScreensTest"); }
};

TEST_F(Acrobat, ButtonRunsTheSetupAndTheLabelFollowsItsKey) {
    m_disc.SetText(
        "English", "INSTALL", "ACROBAT EXE",
        "1,%4\\Software\\ScreensTest\\Acrobat Reader,1,0,Acrobat\\Setup.exe,"
        "/KEY=\"HKCU\\Software\\ScreensTest\\Acrobat Reader\" /TITLE=\"Acrobat Reader\" /SHOW=800");
    Open();
    HWND label = GetDlgItem(m_menu, IDC_MAIN_ACROBAT_INSTALLED);
    EXPECT_EQ(windowText(label), "");

    // The hover shows the description and the (empty) installed label; the background clears both.
    SendMessageA(m_menu, WM_COMMAND, CInstallDlg::kAcrobatHoverCommand, 0);
    EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION),
              "Installs Acrobat Reader, which you need to read the manuals on this disc.");
    EXPECT_TRUE(IsWindowVisible(label));
    SendMessageA(m_menu, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Text(m_menu, IDC_MAIN_DESCRIPTION), "");
    EXPECT_FALSE(IsWindowVisible(label));

    pressButton(GetDlgItem(m_menu, IDC_MAIN_ACROBAT));
    // The setup's window comes up while the menu waits, minimised and disabled.
    WindowQuery setup;
    setup.title = "Acrobat Reader Setup";
    EXPECT_NE(waitForTopLevelWindow(setup), nullptr);
    EXPECT_FALSE(IsWindowEnabled(m_menu));
    EXPECT_TRUE(IsIconic(m_menu));
    ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(m_menu) && !IsIconic(m_menu); }, 15000));
    EXPECT_TRUE(registryKeyExists(HKEY_CURRENT_USER, kAcrobatKey));
    EXPECT_EQ(windowText(label), "Acrobat Reader is already installed on this computer.");
    SendMessageA(m_menu, WM_COMMAND, CInstallDlg::kAcrobatHoverCommand, 0);
    EXPECT_TRUE(IsWindowVisible(label));
    SaveArtifact(m_menu, "main-menu-Acrobat-installed");
}

TEST_F(Acrobat, SetupThatCannotRunIsReportedAndTheMenuComesBack) {
    m_disc.SetText("English", "INSTALL", "ACROBAT EXE",
                   "1,%4\\Software\\ScreensTest\\Acrobat Reader,1,0,Acrobat\\Missing.exe,/SHOW=100");
    Open();
    pressButton(GetDlgItem(m_menu, IDC_MAIN_ACROBAT));
    // The shell may say so first in a box of its own; the menu's box follows.
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (HWND found : findTopLevelWindows({"", "#32770", GetCurrentProcessId()})) {
            if (messageBoxCaption(found) == "ERROR") {
                box = found;
                return true;
            }
            pressMessageBoxButton(found, IDOK);
        }
        return false;
    }));
    EXPECT_EQ(messageBoxText(box), "Execute can't run");
    EXPECT_FALSE(IsWindowEnabled(m_menu));
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(m_menu) && !IsIconic(m_menu); }));
    EXPECT_EQ(Text(m_menu, IDC_MAIN_ACROBAT_INSTALLED), "");
}

TEST_F(Acrobat, WithoutItsSetupTheButtonIsGreyedWithItsPictureOrHidden) {
    struct Case {
        bool greyedPicture;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.greyedPicture ? "with InstallAcrobat_3.bmp" : "without InstallAcrobat_3.bmp");
        m_disc.SetText("English", "INSTALL", "ACROBAT EXE", "");
        if (!c.greyedPicture)
            DeleteFileA((m_disc.LanguageFolder("English") + "InstallAcrobat_3.bmp").c_str());
        Open();
        HWND button = GetDlgItem(m_menu, IDC_MAIN_ACROBAT);
        EXPECT_EQ(IsWindowVisible(button) != FALSE, c.greyedPicture);
        if (c.greyedPicture) {
            EXPECT_FALSE(IsWindowEnabled(button));
        }
        EXPECT_EQ(windowText(button), "Acrobat Reader");
        EXPECT_EQ(OnUi<std::string>([&] { return Menu().m_acrobat.m_text; }), "Acrobat Reader");
        EXPECT_EQ(OnUi<bool>([&] { return Menu().m_acrobat.m_onHover == nullptr; }), true);
        EXPECT_EQ(OnUi<std::string>([&] { return Menu().m_acrobat.m_fileNames[0]; }),
                  c.greyedPicture ? "InstallAcrobat_3.bmp" : "InstallAcrobat_0.bmp");
        // Style 8 of the disc: heavy grey.
        EXPECT_EQ(OnUi<COLORREF>([&] { return Menu().m_acrobat.m_styles[0].colour; }), RGB(150, 150, 150));
        if (c.greyedPicture)
            SaveArtifact(m_menu, "main-menu-without-Acrobat");
        m_thread->Run([] {
            MenuResult = 1;
            PostMessageA(MainMenuWindow, WM_NULL, 0, 0);
        });
        EXPECT_EQ(m_thread->WaitForEnd(), 1);
    }
}

// Documents are opened through a file type of the test's own whose program records what it got.
class Documents : public Screens {
  protected:
    Documents() : Screens("documents") {}
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        m_log = std::string(temp) + "screens-opened.txt";
        DeleteFileA(m_log.c_str());
        SetEnvironmentVariableA("SCREENS_OPENED_LOG", m_log.c_str());
        const std::string recorder = RecorderPath();
        writeRegistryString(HKEY_CLASSES_ROOT, ".screensdoc", "", "ScreensTest.Document");
        writeRegistryString(HKEY_CLASSES_ROOT, "ScreensTest.Document\\shell\\open\\command", "",
                            quoteArgument(recorder) + " \"%1\"");
    }
    void TearDown() override {
        deleteRegistryTree(HKEY_CLASSES_ROOT, ".screensdoc");
        deleteRegistryTree(HKEY_CLASSES_ROOT, "ScreensTest.Document");
        DeleteFileA(m_log.c_str());
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> lines;
        std::ifstream file(m_log);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    bool WaitForOpened(size_t count) const {
        return waitUntil([&] { return Opened().size() >= count; });
    }
    // The pop-up menu of the document list, once it is shown.
    static HWND WaitForPopup() {
        WindowQuery popup;
        popup.className = "#32768";
        popup.processId = GetCurrentProcessId();
        return waitForTopLevelWindow(popup, 5000);
    }

    std::string m_log;
};

TEST_F(Documents, OneDocumentOpensAtOnceSeveralOfferAMenuAlwaysFromTheCurrentLanguage) {
    for (const char* language : {"German", "English"}) {
        m_disc.SetText(language, "DOCUMENT", "MANUAL FILES", "MANUAL1");
        m_disc.SetText(language, "DOCUMENT", "MANUAL1", "Handbuch,Manual.screensdoc");
        m_disc.SetText(language, "DOCUMENT", "FAQ FILES", "FAQ1,FAQ2,FAQ3");
        m_disc.SetText(language, "DOCUMENT", "FAQ1", "Erste,FAQ_A.screensdoc");
        m_disc.SetText(language, "DOCUMENT", "FAQ2", "\tZweite ,FAQ_B.screensdoc");
        m_disc.SetText(language, "DOCUMENT", "FAQ3", "Dritte,FAQ_C.screensdoc");
        for (const char* file :
             {"Manual.screensdoc", "FAQ_A.screensdoc", "FAQ_B.screensdoc", "FAQ_C.screensdoc"})
            m_disc.WriteFile(m_disc.LanguageFolder(language) + file, "document\r\n");
    }
    // The German folder has no pictures of its own: they come from the default (English) folder,
    // the documents never do.
    const std::string german = m_disc.LanguageFolder("German");
    for (const char* picture : {"Manual_0.bmp", "Manual_1.bmp", "Manual_2.bmp", "BackGround.bmp"})
        DeleteFileA((german + picture).c_str());

    Open("1031");
    HWND documents = OpenDocuments();
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(windowText(documents), kGermanTitle);
    EXPECT_EQ(OnUi<std::string>([&] {
                  return static_cast<CDocumentDlg*>(CWnd::FromHandlePermanent(documents))->m_back.m_text;
              }),
              "");

    // Descriptions, with the model names expanded by the menu.
    SendMessageA(documents, WM_COMMAND, kFirstHoverCommand, 0);
    EXPECT_EQ(Text(documents, IDC_DOC_DESCRIPTION),
              "Das Benutzerhandbuch des ScanDesk 3200: Aufstellen, Scannen und Pflege des Scanners.");
    SaveArtifact(documents, "documents");
    SendMessageA(documents, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Text(documents, IDC_DOC_DESCRIPTION), "");

    // One manual: opened at once, no menu.
    pressButton(GetDlgItem(documents, IDC_DOC_MANUAL));
    ASSERT_TRUE(WaitForOpened(1));
    EXPECT_EQ(findTopLevelWindow({"", "#32768", GetCurrentProcessId()}), nullptr);
    EXPECT_EQ(Opened()[0], german + "Manual.screensdoc");

    // Three FAQ documents: their captions under the button (blanks inside an entry stay); the second chosen.
    pressButton(GetDlgItem(documents, IDC_DOC_FAQ));
    HWND popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    const RECT button = windowScreenRect(GetDlgItem(documents, IDC_DOC_FAQ));
    const RECT shown = windowScreenRect(popup);
    EXPECT_EQ(shown.left, button.left);
    EXPECT_EQ(shown.top, button.bottom);
    HMENU items = reinterpret_cast<HMENU>(SendMessageA(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
    std::vector<std::string> captions;
    for (int i = 0; i < GetMenuItemCount(items); ++i) {
        char caption[64] = {};
        GetMenuStringA(items, i, caption, sizeof caption, MF_BYPOSITION);
        captions.push_back(caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Erste", "Zweite ", "Dritte"}));
    // The menu's own loop runs on the screen's thread now: the capture must not wait for that thread.
    EXPECT_TRUE(saveWindowPng(GetDesktopWindow(), "artifacts\\documents-FAQ-menu.png"));
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        PostMessageA(popup, WM_KEYDOWN, key, 0);
        Sleep(100);
    }
    ASSERT_TRUE(WaitForOpened(2));
    EXPECT_EQ(Opened()[1], german + "FAQ_B.screensdoc");

    // A dismissed menu opens nothing.
    pressButton(GetDlgItem(documents, IDC_DOC_FAQ));
    popup = WaitForPopup();
    ASSERT_NE(popup, nullptr);
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(popup); }));
    Sleep(500);
    EXPECT_EQ(Opened().size(), 2u);

    // Back, then the same screen again.
    pressButton(GetDlgItem(documents, IDC_DOC_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(documents); }));
    EXPECT_EQ(OpenDocuments(), documents);
}

// The Japanese texts need the Japanese code page, which Wine takes from the Unix locale when it starts
// a program: the Japanese menu and screens run in a second Wine process of this program started with LC_ALL
// set, and reports through its test results file.
TEST(JapaneseProcess, ShowsTheJapaneseMainMenu) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    const std::string results = "artifacts\\japanese-results.xml";
    CreateDirectoryA("artifacts", nullptr);
    DeleteFileA(results.c_str());
    for (const char* picture : {"main-menu-Japanese", "install-type-Japanese", "selection-standard-Japanese",
                                "selection-custom-Japanese", "selection-compact-Japanese"})
        DeleteFileA((std::string("artifacts\\") + picture + ".png").c_str());
    SetEnvironmentVariableA("SCREENS_JAPANESE_CHILD", "1");
    ChildProcess child;
    const bool started =
        child.start(commandLine({"/usr/bin/env", "LC_ALL=ja_JP.UTF-8", "/usr/bin/wine", self,
                                 "--gtest_filter=JapaneseMainMenu.InChild:JapaneseSelection.InChild",
                                 "--gtest_output=xml:" + results}));
    SetEnvironmentVariableA("SCREENS_JAPANESE_CHILD", nullptr);
    ASSERT_TRUE(started);
    // A Unix child's end cannot be waited for here: its results file tells.
    std::string report;
    ASSERT_TRUE(waitUntil(
        [&] {
            std::ifstream file(results);
            report.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            return report.find("</testsuites>") != std::string::npos;
        },
        60000));
    EXPECT_NE(report.find("tests=\"2\" failures=\"0\" disabled=\"0\" errors=\"0\""), std::string::npos)
        << report;
    EXPECT_EQ(report.find("result=\"skipped\""), std::string::npos) << report;
    for (const char* picture : {"main-menu-Japanese", "install-type-Japanese", "selection-standard-Japanese",
                                "selection-custom-Japanese", "selection-compact-Japanese"})
        EXPECT_NE(GetFileAttributesA((std::string("artifacts\\") + picture + ".png").c_str()),
                  INVALID_FILE_ATTRIBUTES)
            << picture;
}

class JapaneseMainMenu : public Screens {
  protected:
    JapaneseMainMenu() : Screens("japanese") {}
};

TEST_F(JapaneseMainMenu, InChild) {
    if (!GetEnvironmentVariableA("SCREENS_JAPANESE_CHILD", nullptr, 0))
        GTEST_SKIP() << "run by JapaneseProcess.ShowsTheJapaneseMainMenu";
    ASSERT_EQ(GetACP(), 932u);
    Open("1041");
    // "ScanDesk 3200 セットアップ" in code page 932.
    EXPECT_EQ(windowText(m_menu), "ScanDesk 3200 \x83\x5A\x83\x62\x83\x67\x83\x41\x83\x62\x83\x76");
    SaveArtifact(m_menu, "main-menu-Japanese");
    ExpectCaptionsFit();
    // By keyboard, the focus cue around the Japanese captions, and their names read in code page 932.
    ExpectFocusPath(m_menu, {{"Tab", IDC_MAIN_ACROBAT}, {"shift+Tab", IDC_MAIN_INSTALL_SOFTWARE}});
    EXPECT_EQ(readAccessible(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE)).name,
              "\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b");
    EXPECT_EQ(readAccessible(GetDlgItem(m_menu, IDC_MAIN_EXIT)).name, "\x8f\x49\x97\xb9");
    SaveArtifact(m_menu, "main-menu-keyboard-Japanese");
}

} // namespace
