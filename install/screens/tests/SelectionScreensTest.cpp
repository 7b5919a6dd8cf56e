// The install-type and application selection screens, driven from the test thread as a user would:
// rows, installed states, descriptions, disk space, the folder browser, and the screens' lifetimes.
#include "install/screens/tests/ScreensFixture.h"

#include "framework/WinApp.h"
#include "install/screens/SoftwareDlg.h"
#include "install/screens/StandardDlg.h"

#include <shlobj.h>

#include <set>
#include <tuple>

namespace {

using namespace screens_test;

const char kStandardIntro[] = "The following software will be installed. Click Install to begin.";

struct Row {
    std::string text;
    int kind = 0, checkImage = 0, value = 0;
    bool looksInstalled = false;
    bool operator==(const Row& other) const {
        return text == other.text && kind == other.kind && checkImage == other.checkImage &&
               value == other.value && looksInstalled == other.looksInstalled;
    }
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{\"" << row.text << "\" kind " << row.kind << " check " << row.checkImage << " value "
               << row.value << (row.looksInstalled ? " installed" : "") << "}";
}

BOOL CALLBACK MatchChildText(HWND child, LPARAM wanted) {
    auto* query = reinterpret_cast<std::pair<std::string, bool>*>(wanted);
    if (windowText(child) == query->first)
        query->second = true;
    return TRUE;
}

bool HasChildWithText(HWND parent, const std::string& text) {
    std::pair<std::string, bool> query{text, false};
    EnumChildWindows(parent, &MatchChildText, reinterpret_cast<LPARAM>(&query));
    return query.second;
}

std::string TreeItemText(HWND tree, HTREEITEM item) {
    char text[260] = {};
    TVITEMA data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// The child of parent whose text contains part, after expanding parent as a click on its box would.
HTREEITEM ExpandAndFind(HWND tree, HTREEITEM parent, const std::string& part) {
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    for (auto item = reinterpret_cast<HTREEITEM>(
             SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
         item; item = reinterpret_cast<HTREEITEM>(
                   SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        if (TreeItemText(tree, item).find(part) != std::string::npos)
            return item;
    return nullptr;
}

// Selects the drive under My Computer in the folder browser's tree, as a user's clicks would.
bool SelectDrive(HWND browser, const std::string& drive) {
    HWND tree = FindWindowExA(browser, nullptr, "SysTreeView32", nullptr);
    if (!tree)
        return false;
    auto desktop = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    HTREEITEM computer = desktop ? ExpandAndFind(tree, desktop, "My Computer") : nullptr;
    HTREEITEM item = computer ? ExpandAndFind(tree, computer, "(" + drive + ")") : nullptr;
    return item && SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// The text of the item selected in the folder browser's tree.
std::string SelectedFolder(HWND browser) {
    HWND tree = FindWindowExA(browser, nullptr, "SysTreeView32", nullptr);
    auto item =
        tree ? reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)) : nullptr;
    return item ? TreeItemText(tree, item) : std::string();
}

Row RowOf(const IButton& button) {
    return {button.m_text, button.m_kind, button.m_checkImage, button.m_value,
            CStandardDlg::LooksInstalled(button)};
}

class Selection : public Screens {
  protected:
    explicit Selection(const char* name = "selection")
        : Screens(name), m_keyRoot(std::string("Software\\InstallTests\\") + name + "-apps") {}

    void SetUp() override {
        deleteRegistryTree(HKEY_CURRENT_USER, m_keyRoot);
        // Each application's record names a key of this test, so no other test's installs count here.
        for (const char* app : {"PHOTODESK", "DOCUSCAN", "FILECABINET", "COLORCAL", "TRIGDESK"})
            SetRecord(app, app, 100);
        m_disc.SetApIni("SD3200", "APPLICATION", "PHOTODESK SIZES", "180");
        m_disc.SetApIni("SD3200", "APPLICATION", "DOCUSCAN SIZES", "95");
        m_disc.SetApIni("SD3200", "APPLICATION", "FILECABINET SIZES", "240");
        m_disc.SetApIni("SD3200", "APPLICATION", "COLORCAL SIZES", "30");
        m_disc.SetApIni("SD3200", "APPLICATION", "TRIGDESK SIZES", "12");
        // The custom list as these tests count it: the five applications above.
        for (const char* language : {"English", "German", "Japanese"})
            m_disc.SetText(language, "CUSTOM", "OPTION", "PHOTODESK,DOCUSCAN,FILECABINET,COLORCAL,TRIGDESK");
    }
    void TearDown() override { deleteRegistryTree(HKEY_CURRENT_USER, m_keyRoot); }

    // The application's install record, naming the key <test's root>\<key>.
    void SetRecord(const std::string& app, const std::string& key, int sizeMb) {
        const std::string record =
            "1,%4\\" + m_keyRoot + "\\" + key + ",1,0,Apps\\" + key + "\\Setup.exe,/SHOW=100";
        m_disc.SetApIni("SD3200", "APPLICATION", app.c_str(), record.c_str());
        m_disc.SetApIni("SD3200", "APPLICATION", (app + " SIZES").c_str(), std::to_string(sizeMb).c_str());
    }
    void MarkInstalled(const std::string& key) {
        writeRegistryString(HKEY_CURRENT_USER, m_keyRoot + "\\" + key, "", "");
    }

    void OpenOn(const std::string& installPath, const char* languageCode = "1033") {
        Open(languageCode);
        m_thread->Run([&] { InstallPath = installPath; });
    }
    // The install-type screen, from the main menu's install-software button.
    HWND OpenInstallType() {
        pressButton(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE));
        HWND screen = nullptr;
        waitUntil([&] {
            screen = OnUi<HWND>([] { return InstallTypeWindow; });
            return Visible(screen) && !IsWindowVisible(m_menu);
        });
        return screen;
    }
    // Presses a choice of the install-type screen; the selection screen of that type once shown.
    HWND Choose(HWND installType, int choice, HWND* handle) {
        pressButton(GetDlgItem(installType, choice));
        HWND screen = nullptr;
        waitUntil([&] {
            screen = OnUi<HWND>([&] { return *handle; });
            return Visible(screen) && !IsWindowVisible(installType);
        });
        return screen;
    }
    CStandardDlg& Dlg(HWND screen) { return *static_cast<CStandardDlg*>(CWnd::FromHandlePermanent(screen)); }
    std::vector<Row> Rows(HWND screen) {
        return OnUi<std::vector<Row>>([&] {
            std::vector<Row> rows;
            for (const auto& [index, row] : Dlg(screen).m_rows)
                rows.push_back(RowOf(*row));
            return rows;
        });
    }
    Row DeviceRow(HWND screen) {
        return OnUi<Row>([&] { return RowOf(*Dlg(screen).m_deviceRow); });
    }
    std::string Needed(HWND screen) {
        return OnUi<std::string>([&] { return Dlg(screen).m_needed.m_text; });
    }
    // The real pointer comes from the screen's background onto the control; the text of the
    // screen's description control once the hover has shown (or after a while, for none).
    std::string Hover(HWND screen, HWND control, int descriptionId) {
        m_thread->Run([] {}); // what the screen's thread had queued runs first
        POINT background{5, 5};
        ClientToScreen(screen, &background);
        pointerMoveTo(background);
        waitUntil([&] { return Text(screen, descriptionId).empty(); }, 1000);
        RECT rect{};
        GetWindowRect(control, &rect);
        pointerMoveTo({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        std::string text;
        waitUntil([&] { return !(text = Text(screen, descriptionId)).empty(); }, 1500);
        return text;
    }
    // The description of the row whose hover command that is, the pointer moved onto the row.
    std::string Describe(HWND screen, int command) {
        const int row = command == CStandardDlg::kDeviceHoverCommand
                            ? CStandardDlg::kDeviceRowId
                            : CStandardDlg::kFirstApplicationRowId + command -
                                  CStandardDlg::kFirstApplicationHoverCommand;
        return Hover(screen, GetDlgItem(screen, row), IDC_SELECT_DESCRIPTION_BOX);
    }
    HWND RowWindow(HWND screen, int index) {
        return GetDlgItem(screen, CStandardDlg::kFirstApplicationRowId + index);
    }
    // A click as the mouse gives it: press and release on the row.
    void ClickRow(HWND row) {
        clickByMessages(row);
        Sleep(100);
    }
    HWND WaitForBox(const char* caption) {
        WindowQuery query;
        query.title = caption;
        query.processId = GetCurrentProcessId();
        return waitForMessageBox(query);
    }
    // Every screen of the install-software road, as artifacts: the install type, then each list.
    void SaveEveryScreen(const std::string& language) {
        HWND installType = OpenInstallType();
        ASSERT_NE(installType, nullptr);
        SendMessageA(installType, WM_COMMAND, kFirstHoverCommand, 0);
        SaveArtifact(installType, "install-type-" + language);
        const struct {
            int choice;
            HWND* handle;
            const char* name;
        } lists[] = {{IDC_TYPE_STANDARD, &StandardWindow, "standard"},
                     {IDC_TYPE_CUSTOM, &CustomWindow, "custom"},
                     {IDC_TYPE_COMPACT, &CompactWindow, "compact"}};
        for (const auto& list : lists) {
            HWND screen = Choose(installType, list.choice, list.handle);
            ASSERT_NE(screen, nullptr) << list.name;
            Describe(screen, CStandardDlg::kFirstApplicationHoverCommand);
            SaveArtifact(screen, std::string("selection-") + list.name + "-" + language);
            pressButton(GetDlgItem(screen, IDC_SELECT_BACK));
            ASSERT_TRUE(waitUntil([&] { return Visible(installType) && !IsWindowVisible(screen); }));
        }
    }
    void EndMenu() {
        m_thread->Run([] {
            MenuResult = 1;
            PostMessageA(MainMenuWindow, WM_NULL, 0, 0);
        });
        EXPECT_EQ(m_thread->WaitForEnd(), 1);
    }

    std::string m_keyRoot;
};

TEST_F(Selection, StandardListShowsInstalledRowsGreyedAndCountsTheOthers) {
    MarkInstalled("DOCUSCAN");
    OpenOn("C:\\Program Files\\Veltra\\Scanner Software");
    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    HWND screen = Choose(installType, IDC_TYPE_STANDARD, &StandardWindow);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(windowText(screen), kEnglishTitle);
    EXPECT_EQ(OnUi<int>([] { return InstallType; }), 1);
    EXPECT_EQ(OnUi<std::string>([&] { return Dlg(screen).m_introduction.m_text; }), kStandardIntro);
    EXPECT_EQ(OnUi<std::string>([&] { return Dlg(screen).m_typeSection; }), "STANDARD");

    // The driver is not installed (its key holds no INSTALLED value): required, and it counts.
    EXPECT_EQ(DeviceRow(screen), (Row{"ScanDesk 3200 driver", IButton::kCheckItem, 2, 35, false}));
    EXPECT_EQ(Rows(screen), (std::vector<Row>{
                                {"PhotoDesk 5", IButton::kCheckItem, 2, 180, false},
                                {"DocuScan OCR 3", IButton::kCheckItem, 0, 95, true},
                                {"Trigdesk button manager", IButton::kCheckItem, 2, 12, false},
                            }));
    EXPECT_EQ(Needed(screen), "Space needed on drive C:     227 MB");
    EXPECT_EQ(Text(screen, IDC_SELECT_FOLDER), "Install to:\nC:\\Program Files\\Veltra\\Scanner Software");
    EXPECT_EQ(Text(screen, IDC_SELECT_FREE).rfind("Free space on drive C:", 0), 0u)
        << Text(screen, IDC_SELECT_FREE);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(screen, IDC_SELECT_DEVICE_ROW_TEMPLATE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(screen, IDC_SELECT_APPLICATION_ROW_TEMPLATE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(screen, IDC_SELECT_DESCRIPTION_BOX))); // until a description

    // Rows lie one template height apart, from the application row template down.
    const RECT first = windowScreenRect(RowWindow(screen, 0)),
               second = windowScreenRect(RowWindow(screen, 1));
    EXPECT_EQ(second.top - first.top, first.bottom - first.top);
    EXPECT_EQ(first.left, windowScreenRect(GetDlgItem(screen, IDC_SELECT_APPLICATION_ROW_TEMPLATE)).left);

    // Tips: Exit before its question, the others whole; the install button keeps its caption.
    EXPECT_EQ(ToolTip(IDC_SELECT_EXIT, screen), "Exit");
    EXPECT_EQ(ToolTip(IDC_SELECT_BACK, screen), "Back");
    EXPECT_EQ(ToolTip(IDC_SELECT_BROWSE, screen), "Choose another folder");
    EXPECT_EQ(ToolTip(IDC_SELECT_INSTALL, screen), "Start the installation");
    EXPECT_EQ(OnUi<std::string>([&] { return Dlg(screen).m_install.m_text; }), "Install");
    SaveArtifact(screen, "selection-standard-English");

    // Descriptions in the rounded box; the background hides and empties it.
    EXPECT_EQ(Describe(screen, CStandardDlg::kDeviceHoverCommand),
              "The driver lets your computer work with the ScanDesk 3200. Install it before you connect the "
              "scanner.");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(screen, IDC_SELECT_DESCRIPTION_BOX)));
    EXPECT_EQ(Describe(screen, CStandardDlg::kFirstApplicationHoverCommand),
              "Edit, retouch and print your scanned photos.");
    SaveArtifact(screen, "selection-standard-described");
    SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Text(screen, IDC_SELECT_DESCRIPTION_BOX), "");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(screen, IDC_SELECT_DESCRIPTION_BOX)));

    // A setup program's completion message sent to the screen ends the runner's wait; other
    // parameters do not.
    const UINT installation = OnUi<UINT>([] { return InstallationMessage; });
    ASSERT_NE(installation, 0u);
    for (const auto& [wParam, lParam, running] :
         {std::tuple{2, 0, 1}, std::tuple{1, 5, 1}, std::tuple{1, 0, 0}}) {
        m_thread->Run([] { SetupRunning = 1; });
        SendMessageA(screen, installation, wParam, lParam);
        EXPECT_EQ(OnUi<int>([] { return SetupRunning; }), running) << wParam << "," << lParam;
    }

    // A fixed list: clicks change nothing.
    ClickRow(RowWindow(screen, 0));
    EXPECT_EQ(Rows(screen)[0].checkImage, 2);
    EXPECT_EQ(Needed(screen), "Space needed on drive C:     227 MB");
}

TEST_F(Selection, DeviceWithItsInstalledValueIsGreyedAndCountsNothing) {
    // The key alone is not enough for the driver; with INSTALLED = 1 it is installed.
    writeRegistryString(HKEY_CURRENT_USER, m_disc.DeviceKey("SD3200"), "", "");
    OpenOn("C:\\Veltra");
    HWND screen = Choose(OpenInstallType(), IDC_TYPE_COMPACT, &CompactWindow);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DeviceRow(screen), (Row{"ScanDesk 3200 driver", IButton::kCheckItem, 2, 35, false}));
    EndMenu();

    writeRegistryDword(HKEY_CURRENT_USER, m_disc.DeviceKey("SD3200"), "INSTALLED", 1);
    OpenOn("C:\\Veltra");
    screen = Choose(OpenInstallType(), IDC_TYPE_COMPACT, &CompactWindow);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DeviceRow(screen), (Row{"ScanDesk 3200 driver", IButton::kCheckItem, 0, 0, true}));
    EXPECT_EQ(Rows(screen),
              (std::vector<Row>{{"Trigdesk button manager", IButton::kCheckItem, 2, 12, false}}));
    EXPECT_EQ(Needed(screen), "Space needed on drive C:      12 MB");
    SaveArtifact(screen, "selection-compact-English");
}

TEST_F(Selection, CustomRowsToggleExceptTheRequiredOneAndTheNeededSpaceFollows) {
    MarkInstalled("COLORCAL");
    // A one-character label is taken for the flag: the row's label comes out empty.
    m_disc.SetText("English", "CUSTOM", "COLORCAL", "$05,C,Calibrates the colours.");
    OpenOn("C:\\Veltra");
    HWND screen = Choose(OpenInstallType(), IDC_TYPE_CUSTOM, &CustomWindow);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(DeviceRow(screen), (Row{"ScanDesk 3200 driver", IButton::kToggleItem, 3, 35, false}));
    EXPECT_EQ(Rows(screen), (std::vector<Row>{
                                {"PhotoDesk 5", IButton::kToggleItem, 2, 180, false},
                                {"DocuScan OCR 3", IButton::kToggleItem, 2, 95, false},
                                {"FileCabinet 2", IButton::kToggleItem, 2, 240, false},
                                {"", IButton::kToggleItem, 0, 30, true},
                                {"Trigdesk button manager", IButton::kCheckItem, 2, 12, false},
                            }));
    EXPECT_EQ(Needed(screen), "Space needed on drive C:     562 MB");
    // The custom descriptions drop the flag too.
    EXPECT_EQ(Describe(screen, CStandardDlg::kFirstApplicationHoverCommand + 4),
              "Starts an application when you press a button on the scanner. Always installed.");

    const struct {
        int row;
        int checkImage;
        const char* needed;
    } clicks[] = {
        {0, 1, "Space needed on drive C:     382 MB"}, // unticked
        {2, 1, "Space needed on drive C:     142 MB"}, // unticked
        {0, 2, "Space needed on drive C:     322 MB"}, // ticked again
        {4, 2, "Space needed on drive C:     322 MB"}, // required: stays
        {3, 0, "Space needed on drive C:     322 MB"}, // installed: stays
    };
    for (const auto& c : clicks) {
        ClickRow(RowWindow(screen, c.row));
        EXPECT_EQ(Rows(screen)[c.row].checkImage, c.checkImage) << c.row;
        EXPECT_EQ(Needed(screen), c.needed) << c.row;
    }
    // The driver row of the custom list is required: a click leaves it.
    ClickRow(GetDlgItem(screen, CStandardDlg::kDeviceRowId));
    EXPECT_EQ(DeviceRow(screen).checkImage, 3);
    SaveArtifact(screen, "selection-custom-English");
}

// The custom list by keyboard alone: the rows are a column of check boxes that Space and Enter
// toggle where a click would, read by assistive software with their state; the buttons a line.
TEST_F(Selection, CustomListByKeyboardRowsAreCheckBoxesThatToggleOnlyWhereTheyCan) {
    MarkInstalled("COLORCAL");
    OpenOn("C:\\Veltra");
    ASSERT_TRUE(pressKeys({"space"})); // Install Software has the focus first
    HWND installType = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return Visible(installType = OnUi<HWND>([] { return InstallTypeWindow; })); }));
    ExpectFocusPath(installType, {{"Down", IDC_TYPE_CUSTOM}});
    ASSERT_TRUE(pressKeys({"Return"}));
    HWND screen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return Visible(screen = OnUi<HWND>([] { return CustomWindow; })) && !IsWindowVisible(installType);
    }));

    const int device = CStandardDlg::kDeviceRowId, first = CStandardDlg::kFirstApplicationRowId;
    const int photo = first, docu = first + 1, cabinet = first + 2, colour = first + 3, trigdesk = first + 4;
    EXPECT_TRUE(waitUntil([&] { return Focus() == GetDlgItem(screen, device); }));
    ExpectFocusPath(screen, {
                                {"Down", photo},
                                {"Down", docu},
                                {"Up", photo},
                                {"Up", device},
                                {"Up", trigdesk}, // round within the column
                                {"Tab", IDC_SELECT_BROWSE},
                                {"Right", IDC_SELECT_INSTALL},
                                {"Right", IDC_SELECT_BACK},
                                {"Right", IDC_SELECT_EXIT},
                                {"Right", IDC_SELECT_BROWSE},
                                {"shift+Tab", trigdesk},
                                {"Tab", IDC_SELECT_BROWSE},
                                {"Tab", IDC_SELECT_INSTALL},
                                {"Tab", IDC_SELECT_BACK},
                                {"Tab", IDC_SELECT_EXIT},
                                {"Tab", device},
                            });

    constexpr long kCheck = ROLE_SYSTEM_CHECKBUTTON, kChecked = STATE_SYSTEM_CHECKED,
                   kFixed = STATE_SYSTEM_UNAVAILABLE, kFocusable = STATE_SYSTEM_FOCUSABLE,
                   kLabel = ROLE_SYSTEM_STATICTEXT, kButton = ROLE_SYSTEM_PUSHBUTTON;
    const auto labelText = [&](IStatic CStandardDlg::*label) {
        return OnUi<std::string>([&] { return (Dlg(screen).*label).m_text; });
    };
    // The table of the whole screen, with the rows' states and the description as they are now.
    const auto expectScreen = [&](long photoChecked, const std::string& description) {
        ExpectAccessible(
            screen,
            {
                {device, "ScanDesk 3200 driver", kCheck, kChecked | kFixed | kFocusable},
                {photo, "PhotoDesk 5", kCheck, photoChecked | kFocusable,
                 kFixed | (kChecked & ~photoChecked)},
                {docu, "DocuScan OCR 3", kCheck, kChecked | kFocusable, kFixed},
                {cabinet, "FileCabinet 2", kCheck, kChecked | kFocusable, kFixed},
                {colour, "ColorCal", kCheck, kFixed | kFocusable, kChecked},                   // installed
                {trigdesk, "Trigdesk button manager", kCheck, kChecked | kFixed | kFocusable}, // required
                {IDC_SELECT_BROWSE, "Choose another folder", kButton, kFocusable},             // its tooltip
                {IDC_SELECT_INSTALL, "Install", kButton, kFocusable},
                {IDC_SELECT_BACK, "Back", kButton, kFocusable},
                {IDC_SELECT_EXIT, "Exit", kButton, kFocusable},
                {IDC_SELECT_INTRODUCTION, labelText(&CStandardDlg::m_introduction), kLabel, 0, kFocusable},
                {IDC_SELECT_SCANNER_LABEL, "Scanner driver", kLabel},
                {IDC_SELECT_APPLICATION_LABEL, "Applications (click to choose)", kLabel},
                {IDC_SELECT_NEEDED, labelText(&CStandardDlg::m_needed), kLabel},
                {IDC_SELECT_FREE, labelText(&CStandardDlg::m_free), kLabel},
                {IDC_SELECT_FOLDER, labelText(&CStandardDlg::m_folder), kLabel},
                {IDC_SELECT_DESCRIPTION_BOX, description, kLabel},
            });
    };

    // Space and Enter toggle a row that can change; required and installed rows stay.
    const struct {
        KeyStep focus;
        const char* key;
        int row;
        int checkImage;
        const char* needed;
    } presses[] = {
        {{"Down", photo}, "space", 0, 1, "Space needed on drive C:     382 MB"},
        {{"Down", docu}, "Return", 1, 1, "Space needed on drive C:     287 MB"},
        {{"Up", photo}, "Return", 0, 2, "Space needed on drive C:     467 MB"},
        {{"Up", device}, "space", -1, 3, "Space needed on drive C:     467 MB"},
        {{"Up", trigdesk}, "space", 4, 2, "Space needed on drive C:     467 MB"},
        {{"Up", colour}, "Return", 3, 0, "Space needed on drive C:     467 MB"},
        {{"Down", trigdesk}, "", 0, 0, nullptr},
        {{"Down", device}, "", 0, 0, nullptr},
        {{"Down", photo}, "", 0, 0, nullptr},
        {{"Down", docu}, "Return", 1, 2, "Space needed on drive C:     562 MB"},
        {{"Up", photo}, "space", 0, 1, "Space needed on drive C:     382 MB"},
    };
    for (const auto& p : presses) {
        ExpectFocusPath(screen, {p.focus});
        if (!*p.key)
            continue;
        ASSERT_TRUE(pressKeys({p.key}));
        Sleep(200);
        const int image = p.row < 0 ? DeviceRow(screen).checkImage : Rows(screen)[p.row].checkImage;
        EXPECT_EQ(image, p.checkImage) << p.key << " on row " << p.row;
        EXPECT_EQ(Needed(screen), p.needed) << p.key << " on row " << p.row;
    }
    expectScreen(0, "Edit, retouch and print your scanned photos.");
    ASSERT_TRUE(pressKeys({"space"}));
    Sleep(200);
    expectScreen(kChecked, "Edit, retouch and print your scanned photos.");
    SaveArtifact(screen, "selection-custom-keyboard-English");

    // Escape is Back, to the install-type screen, where Escape is Back again.
    ASSERT_TRUE(pressKeys({"Escape"}));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType) && !IsWindowVisible(screen); }));
    ExpectFocusPath(installType, {{"Tab", IDC_TYPE_COMPACT}});
    ASSERT_TRUE(pressKeys({"Escape"}));
    EXPECT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(installType); }));
    EndMenu();
}

TEST_F(Selection, TextsWithoutTheirPlaceholderAreReportedAndStillShown) {
    m_disc.SetText("English", "STANDARD", "FOLDER", "$10,Install folder");
    m_disc.SetText("English", "STANDARD", "DISKSPACE", "$10,Free:");
    m_disc.SetText("English", "STANDARD", "NEEDED", "$10,Needed:");
    OpenOn("C:\\Veltra");
    pressButton(GetDlgItem(OpenInstallType(), IDC_TYPE_STANDARD));
    for (const char* text :
         {"[STANDARD] Folder error", "[STANDARD] DiskSpace error", "[STANDARD] Needed error"}) {
        HWND box = WaitForBox("Error");
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(messageBoxText(box), text);
        EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Error);
        EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    }
    HWND screen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        screen = OnUi<HWND>([] { return StandardWindow; });
        return Visible(screen);
    }));
    EXPECT_EQ(OnUi<std::string>([&] { return Dlg(screen).m_folder.m_text; }), "Install folder");
    EXPECT_EQ(Needed(screen), "Needed:C     322 MB");
    EXPECT_EQ(Text(screen, IDC_SELECT_FREE).rfind("Free:C ", 0), 0u) << Text(screen, IDC_SELECT_FREE);
}

TEST_F(Selection, InstallTypeScreenOffersCompactOnlyWithItsText) {
    for (const bool compact : {true, false}) {
        SCOPED_TRACE(compact ? "with COMPACT" : "COMPACT empty");
        if (!compact)
            m_disc.SetText("English", "SOFTWARE", "COMPACT", "");
        OpenOn("C:\\Veltra");
        HWND screen = OpenInstallType();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(windowText(screen), kEnglishTitle);
        EXPECT_EQ(Text(screen, IDC_TYPE_HOVER_TEXT), "");
        EXPECT_EQ(GetDlgItem(screen, IDC_TYPE_COMPACT) != nullptr, compact);
        EXPECT_EQ(ToolTip(IDC_TYPE_EXIT, screen), "Exit");
        EXPECT_EQ(ToolTip(IDC_TYPE_BACK, screen), "Back");
        const std::pair<int, const char*> hovers[] = {
            {IDC_TYPE_STANDARD, "Installs the scanner driver and the recommended applications."},
            {IDC_TYPE_CUSTOM, "Lets you choose the applications to install."},
            {IDC_TYPE_COMPACT, "Installs only the scanner driver and the button manager."},
        };
        for (const auto& [button, text] : hovers) {
            if (GetDlgItem(screen, button) || compact) { // without COMPACT its button is gone
                EXPECT_EQ(Hover(screen, GetDlgItem(screen, button), IDC_TYPE_HOVER_TEXT), text) << button;
            }
        }
        POINT background{5, 5};
        ClientToScreen(screen, &background);
        pointerMoveTo(background);
        EXPECT_TRUE(waitUntil([&] { return Text(screen, IDC_TYPE_HOVER_TEXT).empty(); }, 1500));
        if (compact)
            SaveArtifact(screen, "install-type-English");
        // Enter and Escape do nothing; Back shows the menu again.
        SendMessageA(screen, WM_COMMAND, IDOK, 0);
        SendMessageA(screen, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(Visible(screen));
        pressButton(GetDlgItem(screen, IDC_TYPE_BACK));
        EXPECT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(screen); }));
        EXPECT_EQ(OpenInstallType(), screen);
        EndMenu();
    }
}

TEST_F(Selection, TwelveApplicationsAndAValueWithoutItsStylePrefix) {
    std::string list;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "APP" + std::to_string(i);
        list += name + (i < 12 ? "," : ","); // a trailing comma adds no row
        const std::string value =
            i == 3 ? "Label three,First part,Second part"
                   : "$05,Application " + std::to_string(i) + ",About " + std::to_string(i);
        m_disc.SetText("English", "STANDARD", name.c_str(), value.c_str());
        SetRecord(name, name, i);
    }
    m_disc.SetText("English", "STANDARD", "OPTION", list.c_str());
    OpenOn("C:\\Veltra");
    HWND screen = Choose(OpenInstallType(), IDC_TYPE_STANDARD, &StandardWindow);
    ASSERT_NE(screen, nullptr);
    const std::vector<Row> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[2].text, "Label three");
    EXPECT_EQ(rows[11].text, "Application 12");
    EXPECT_NE(RowWindow(screen, 11), nullptr);
    EXPECT_EQ(Needed(screen), "Space needed on drive C:     113 MB"); // 35 + 1 + ... + 12

    // The last rows lie under the folder and space labels of this screen: the labels go, so that
    // the pointer reaches them.
    for (int label : {IDC_SELECT_FOLDER, IDC_SELECT_NEEDED, IDC_SELECT_FREE})
        ShowWindow(GetDlgItem(screen, label), SW_HIDE);
    EXPECT_EQ(Describe(screen, CStandardDlg::kFirstApplicationHoverCommand + 1), "About 2");
    // Without its prefix the description loses its first part.
    EXPECT_EQ(Describe(screen, CStandardDlg::kFirstApplicationHoverCommand + 2), "Second part");
    EXPECT_EQ(Describe(screen, CStandardDlg::kFirstApplicationHoverCommand + 10), "About 11");
    // The twelfth row has no description.
    EXPECT_EQ(Describe(screen, CStandardDlg::kFirstApplicationHoverCommand + 11), "");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(screen, IDC_SELECT_DESCRIPTION_BOX)));
    SaveArtifact(screen, "selection-twelve-applications");
}

// The list's names find their lines in any case, as the profile calls find keys: lists spelling
// them in mixed case give the rows of the upper-case lists, with their texts, styles, sizes, ticks
// and descriptions, and no box.
TEST_F(Selection, ListsSpellingTheirNamesInAnyCaseGiveTheirRows) {
    struct Seen {
        std::vector<Row> standard, custom;
        std::vector<COLORREF> colours;
        std::string needed, description;
    };
    // The description only in the first menu of the test: a second one's hover is not told apart
    // from the first one's.
    const auto look = [&](const char* standard, const char* custom, bool describe) {
        m_disc.SetText("English", "STANDARD", "OPTION", standard);
        m_disc.SetText("English", "CUSTOM", "OPTION", custom);
        OpenOn("C:\\Veltra");
        Seen seen;
        HWND installType = OpenInstallType();
        HWND screen = Choose(installType, IDC_TYPE_STANDARD, &StandardWindow);
        EXPECT_NE(screen, nullptr);
        if (screen) {
            seen.standard = Rows(screen);
            seen.colours = OnUi<std::vector<COLORREF>>([&] {
                std::vector<COLORREF> colours;
                for (const auto& [index, row] : Dlg(screen).m_rows)
                    colours.push_back(row->m_styles[0].colour);
                return colours;
            });
            seen.needed = Needed(screen);
            if (describe)
                seen.description = Describe(screen, CStandardDlg::kFirstApplicationHoverCommand + 1);
            pressButton(GetDlgItem(screen, IDC_SELECT_BACK));
            EXPECT_TRUE(waitUntil([&] { return Visible(installType); }));
            if (HWND customScreen = Choose(installType, IDC_TYPE_CUSTOM, &CustomWindow)) {
                seen.custom = Rows(customScreen);
                if (describe)
                    SaveArtifact(customScreen, "selection-mixed-case-list");
            }
        }
        EndMenu();
        return seen;
    };
    const Seen mixed = look("PhotoDesk, docuscan", "photodesk,DocuScan,FileCabinet", true);
    EXPECT_EQ(mixed.description, "Turns scanned pages into text that you can edit.");
    const Seen upper = look("PHOTODESK,DOCUSCAN", "PHOTODESK,DOCUSCAN,FILECABINET", false);
    ASSERT_EQ(upper.standard.size(), 2u);
    ASSERT_EQ(upper.custom.size(), 3u);
    EXPECT_EQ(mixed.standard, upper.standard);
    EXPECT_EQ(mixed.custom, upper.custom);
    EXPECT_EQ(mixed.colours, upper.colours);
    EXPECT_EQ(mixed.needed, upper.needed);
}

TEST_F(Selection, EmptyListGivesTheDeviceRowOnly) {
    m_disc.SetText("English", "STANDARD", "OPTION", "");
    OpenOn("C:\\Veltra");
    // Without a standard list the menu opens the custom selection screen directly.
    pressButton(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE));
    HWND screen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        screen = OnUi<HWND>([] { return CustomWindow; });
        return Visible(screen);
    }));
    EXPECT_EQ(OnUi<HWND>([] { return InstallTypeWindow; }), nullptr);
    EXPECT_EQ(OnUi<int>([] { return InstallType; }), 2);
    // Back goes to the menu, and the menu's next press shows the same screen again.
    pressButton(GetDlgItem(screen, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu) && !IsWindowVisible(screen); }));
    pressButton(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE));
    ASSERT_TRUE(waitUntil([&] { return Visible(screen); }));
    EXPECT_EQ(OnUi<HWND>([] { return CustomWindow; }), screen);
    EndMenu();

    m_disc.SetText("English", "STANDARD", "OPTION", "PHOTODESK");
    m_disc.SetText("English", "CUSTOM", "OPTION", "");
    OpenOn("C:\\Veltra");
    pressButton(GetDlgItem(m_menu, IDC_MAIN_INSTALL_SOFTWARE));
    ASSERT_TRUE(waitUntil([&] {
        screen = OnUi<HWND>([] { return StandardWindow; });
        return Visible(screen);
    }));
    m_disc.SetText("English", "STANDARD", "OPTION", "");
    EndMenu();

    m_disc.SetText("English", "CUSTOM", "OPTION", "PHOTODESK");
    m_disc.SetText("English", "STANDARD", "OPTION", "PHOTODESK");
    m_disc.SetText("English", "COMPACT", "OPTION", "");
    OpenOn("C:\\Veltra");
    screen = Choose(OpenInstallType(), IDC_TYPE_COMPACT, &CompactWindow);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Rows(screen).empty());
    EXPECT_EQ(GetDlgItem(screen, CStandardDlg::kFirstApplicationRowId), nullptr);
    EXPECT_TRUE(Visible(GetDlgItem(screen, CStandardDlg::kDeviceRowId)));
    EXPECT_EQ(Needed(screen), "Space needed on drive C:      35 MB");
}

TEST_F(Selection, MissingTextsAndRecordsAreReportedAndTheRowsBuiltSoFarStay) {
    m_disc.SetText("English", "STANDARD", "OPTION", "PHOTODESK, GHOST ,DOCUSCAN");
    m_disc.SetText("English", "CUSTOM", "OPTION", "PHOTODESK,NORECORD,DOCUSCAN");
    m_disc.SetText("English", "CUSTOM", "NORECORD", "$05,0,No record,Nothing in AP.INI");
    OpenOn("C:\\Veltra");
    HWND installType = OpenInstallType();
    pressButton(GetDlgItem(installType, IDC_TYPE_STANDARD));
    const std::string app = AfxGetAppName();
    HWND box = WaitForBox(app.c_str());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), "[STANDARD]GHOST not found in Language.ini");
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    HWND screen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        screen = OnUi<HWND>([] { return StandardWindow; });
        return Visible(screen);
    }));
    EXPECT_EQ(Rows(screen), (std::vector<Row>{{"PhotoDesk 5", IButton::kCheckItem, 2, 180, false}}));
    // The row that stopped the building left no window behind.
    EXPECT_EQ(RowWindow(screen, 1), nullptr);
    EXPECT_EQ(Needed(screen), "Space needed on drive C:     215 MB");

    pressButton(GetDlgItem(screen, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType); }));
    pressButton(GetDlgItem(installType, IDC_TYPE_CUSTOM));
    box = WaitForBox(app.c_str());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxText(box), "[APPLICATION]NORECORD not found in ap.ini");
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    ASSERT_TRUE(waitUntil([&] {
        screen = OnUi<HWND>([] { return CustomWindow; });
        return Visible(screen);
    }));
    EXPECT_EQ(Rows(screen), (std::vector<Row>{{"PhotoDesk 5", IButton::kToggleItem, 2, 180, false}}));
    EXPECT_EQ(RowWindow(screen, 1), nullptr);
}

TEST_F(Selection, ScreensAreReusedKeepTheirRowsWhenExitIsDeclinedAndGoWithALanguageSwitch) {
    OpenOn("C:\\Veltra");
    HWND installType = OpenInstallType();
    HWND custom = Choose(installType, IDC_TYPE_CUSTOM, &CustomWindow);
    ASSERT_NE(custom, nullptr);
    ClickRow(RowWindow(custom, 0));
    EXPECT_EQ(Rows(custom)[0].checkImage, 1);

    // Back, then Custom again: the same screen with its ticks.
    pressButton(GetDlgItem(custom, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType) && !IsWindowVisible(custom); }));
    EXPECT_EQ(Choose(installType, IDC_TYPE_CUSTOM, &CustomWindow), custom);
    EXPECT_EQ(Rows(custom)[0].checkImage, 1);

    // The close request asks the menu; declined, the screen keeps working rows.
    PostMessageA(custom, WM_CLOSE, 0, 0);
    HWND box = WaitForExitQuestion();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pressMessageBoxButton(box, IDCANCEL));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(Visible(custom));
    ASSERT_EQ(Rows(custom).size(), 5u);
    EXPECT_TRUE(Visible(RowWindow(custom, 0)));
    const std::string before = Needed(custom);
    ClickRow(RowWindow(custom, 0));
    EXPECT_EQ(Rows(custom)[0].checkImage, 2);
    EXPECT_NE(Needed(custom), before);
    EXPECT_EQ(Result(), 0);

    // Every new selection screen clears the standard one's handle: Standard is built again later.
    pressButton(GetDlgItem(custom, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType); }));
    HWND standard = Choose(installType, IDC_TYPE_STANDARD, &StandardWindow);
    pressButton(GetDlgItem(standard, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType); }));
    HWND compact = Choose(installType, IDC_TYPE_COMPACT, &CompactWindow);
    pressButton(GetDlgItem(compact, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType); }));
    HWND secondStandard = Choose(installType, IDC_TYPE_STANDARD, &StandardWindow);
    ASSERT_NE(secondStandard, nullptr);
    EXPECT_NE(secondStandard, standard);
    EXPECT_TRUE(IsWindow(standard));
    EXPECT_FALSE(IsWindowVisible(standard));

    // A language switch takes every screen window along, the superseded standard screen too.
    pressButton(GetDlgItem(secondStandard, IDC_SELECT_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(installType); }));
    pressButton(GetDlgItem(installType, IDC_TYPE_BACK));
    ASSERT_TRUE(waitUntil([&] { return Visible(m_menu); }));
    const std::vector<HWND> rows = {RowWindow(custom, 0), GetDlgItem(standard, CStandardDlg::kDeviceRowId)};
    SelectLanguage(1031);
    WindowQuery german;
    german.title = kGermanTitle;
    german.processId = GetCurrentProcessId();
    ASSERT_NE(waitForTopLevelWindow(german), nullptr);
    for (HWND window : {installType, custom, standard, compact, secondStandard, rows[0], rows[1]})
        EXPECT_FALSE(IsWindow(window)) << window;
    for (HWND* handle : {&InstallTypeWindow, &StandardWindow, &CustomWindow, &CompactWindow})
        EXPECT_EQ(OnUi<HWND>([&] { return *handle; }), nullptr);
    // Their tooltips went with them.
    const HWND tips = OnUi<HWND>([] { return ToolTipWindow; });
    const auto count = static_cast<int>(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0));
    EXPECT_GT(count, 0); // the new menu's
    for (int i = 0; i < count; ++i) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        ASSERT_TRUE(
            SendMessageA(tips, TTM_ENUMTOOLSA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool)));
        EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(tool.uId))) << i;
    }
}

TEST_F(Selection, ExitAndClosingOfTheInstallTypeAndSelectionScreensAskTheMainMenu) {
    OpenOn("C:\\Veltra");
    HWND installType = OpenInstallType();
    ASSERT_NE(installType, nullptr);
    HWND standard = Choose(installType, IDC_TYPE_STANDARD, &StandardWindow);
    ASSERT_NE(standard, nullptr);
    const struct {
        const char* what;
        HWND screen;
        UINT message;
        WPARAM wParam;
        int answer;
    } cases[] = {
        {"the selection screen's Exit", standard, BM_CLICK, 0, IDCANCEL},
        {"the install-type screen's Exit", installType, BM_CLICK, 0, IDCANCEL},
        {"the install-type screen's close box", installType, WM_SYSCOMMAND, SC_CLOSE, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Visible(c.screen)) {
            pressButton(GetDlgItem(standard, IDC_SELECT_BACK));
            ASSERT_TRUE(waitUntil([&] { return Visible(c.screen); }));
        }
        if (c.message == BM_CLICK)
            pressButton(GetDlgItem(c.screen, c.screen == standard ? IDC_SELECT_EXIT : IDC_TYPE_EXIT));
        else
            PostMessageA(c.screen, c.message, c.wParam, 0);
        HWND box = WaitForExitQuestion();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(messageBoxText(box), "Do you want to quit the setup?");
        EXPECT_TRUE(pressMessageBoxButton(box, c.answer));
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
        if (c.answer == IDCANCEL) {
            EXPECT_TRUE(Visible(c.screen));
            EXPECT_EQ(Result(), 0);
        } else {
            EXPECT_EQ(m_thread->WaitForEnd(), 1); // the menu's loop ends with the installer's end
        }
    }
}

TEST_F(Selection, GermanScreens) {
    OpenOn("C:\\Programme\\Veltra", "1031");
    SaveEveryScreen("German");
    EXPECT_EQ(windowText(OnUi<HWND>([] { return CompactWindow; })), kGermanTitle);
}

// Run in a Wine process of its own with the Japanese code page (JapaneseProcess in ScreensTest.cpp).
class JapaneseSelection : public Selection {
  protected:
    JapaneseSelection() : Selection("japanese-selection") {}
};

TEST_F(JapaneseSelection, InChild) {
    if (!GetEnvironmentVariableA("SCREENS_JAPANESE_CHILD", nullptr, 0))
        GTEST_SKIP() << "run by JapaneseProcess.ShowsTheJapaneseMainMenu";
    ASSERT_EQ(GetACP(), 932u);
    OpenOn("C:\\Program Files\\Veltra", "1041");
    SaveEveryScreen("Japanese");
}

// How long the install-software press takes until the selection screen it opens is painted, beside
// the main menu's own creation and first paint measured the same way: both on the user-interface
// thread, from the call until every pending paint of the new window and its controls has run.
// Interleaved, medians of twelve; the figures go to the test's output.
TEST_F(Selection, InstallSoftwareToSelectionScreenTime) {
    m_disc.SetText("English", "CUSTOM", "OPTION", ""); // the press opens the standard list directly
    OpenOn("C:\\Veltra");
    const auto now = [] {
        LARGE_INTEGER frequency, counter;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&counter);
        return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
    };
    std::vector<double> selection, menu;
    for (int i = 0; i < 12; ++i) {
        selection.push_back(OnUi<double>([&] {
            const double start = now();
            SendMessageA(MainMenuWindow, WM_COMMAND, IDC_MAIN_INSTALL_SOFTWARE, 0);
            RedrawWindow(StandardWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const double time = now() - start;
            DestroySecondaryScreens();
            ShowWindow(MainMenuWindow, SW_SHOW);
            return time;
        }));
        menu.push_back(OnUi<double>([&] {
            HWND first = MainMenuWindow;
            const double start = now();
            auto* second = new CInstallDlg(nullptr);
            second->Create(IDD_MAIN_MENU, nullptr);
            RedrawWindow(second->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            const double time = now() - start;
            delete second;
            MainMenuWindow = first;
            return time;
        }));
    }
    EXPECT_TRUE(Visible(m_menu));
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    };
    RecordProperty("selection_screen_median_ms", std::to_string(median(selection)));
    RecordProperty("main_menu_median_ms", std::to_string(median(menu)));
    std::printf("install-software press to painted selection screen: median %.1f ms; main menu created and "
                "painted: median %.1f ms; ratio %.2f\n",
                median(selection), median(menu), median(selection) / median(menu));
}

// A drive Q: on /dev, a file system nothing writes to, whose free space a Unix shell reports.
class KnownDrive : public Selection {
  protected:
    KnownDrive() : Selection("known-drive") {}
    void SetUp() override {
        Selection::SetUp();
        ASSERT_NE(getenv("WINEPREFIX"), nullptr);
        DeleteFileA("C:\\selection-drive-size.txt");
        ChildProcess shell;
        ASSERT_TRUE(shell.start(
            commandLine({"/bin/sh", "-c",
                         "cd \"$WINEPREFIX\" && ln -sfn /dev dosdevices/q: && "
                         "stat -f -c '%f %S' /dev > drive_c/selection-drive-size.part && "
                         "mv drive_c/selection-drive-size.part drive_c/selection-drive-size.txt"})));
        std::string line;
        ASSERT_TRUE(waitUntil([&] {
            std::ifstream file("C:\\selection-drive-size.txt");
            return static_cast<bool>(std::getline(file, line));
        }));
        // The shell lists only the drives of the object namespace: Q: is made known there too.
        ASSERT_TRUE(DefineDosDeviceA(DDD_RAW_TARGET_PATH, "Q:", "\\??\\Z:\\dev"));
        unsigned long long blocks = 0, size = 0;
        ASSERT_EQ(sscanf(line.c_str(), "%llu %llu", &blocks, &size), 2) << line;
        m_freeMb = static_cast<double>(blocks * size) / 1024 / 1024;
    }
    void TearDown() override {
        DefineDosDeviceA(DDD_RAW_TARGET_PATH | DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                         "Q:", "\\??\\Z:\\dev");
        ChildProcess shell;
        shell.start(commandLine(
            {"/bin/sh", "-c", "cd \"$WINEPREFIX\" && rm -f dosdevices/q: drive_c/selection-drive-size.txt"}));
        Sleep(300);
        Selection::TearDown();
    }
    double m_freeMb = 0;
};

TEST_F(KnownDrive, BrowsingToADriveRootShowsItAndItsFreeSpace) {
    // Templates from the disc with conversions of their own: filled, never used as formats.
    m_disc.SetText("English", "CUSTOM", "DISKSPACE", "$10,%1: %s%d%n free%");
    m_disc.SetText("English", "CUSTOM", "NEEDED", "$10,%n%s needed on %1 (100%)");
    OpenOn("C:\\Veltra");
    HWND screen = Choose(OpenInstallType(), IDC_TYPE_CUSTOM, &CustomWindow);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Needed(screen), "C%s needed on %1 (100%)     592 MB");
    EXPECT_EQ(Text(screen, IDC_SELECT_FREE).rfind("C: %s%d%n free%", 0), 0u) << Text(screen, IDC_SELECT_FREE);

    // The shell's own folder browser, driven as a user would: it opens on the installation folder;
    // the drive root is selected in it and confirmed.
    pressButton(GetDlgItem(screen, IDC_SELECT_BROWSE));
    HWND browser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (HWND found : findTopLevelWindows({"", "#32770", GetCurrentProcessId(), screen}))
            browser = found;
        return browser != nullptr;
    }));
    EXPECT_TRUE(HasChildWithText(browser, "Choose the folder for the applications."));
    saveWindowPng(GetDesktopWindow(), "artifacts\\selection-folder-browser.png");
    ASSERT_TRUE(SelectDrive(browser, "Q:"));
    SendMessageA(browser, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(browser); }));

    ASSERT_TRUE(waitUntil([&] { return OnUi<std::string>([] { return InstallPath; }) == "Q:"; }))
        << OnUi<std::string>([] { return InstallPath; });
    EXPECT_EQ(Text(screen, IDC_SELECT_FOLDER), "Install to:\nQ:");
    char number[32];
    if (m_freeMb >= 1024)
        snprintf(number, sizeof number, "%8.1fGB", static_cast<long long>(m_freeMb * 10) / 1024 / 10.0);
    else
        snprintf(number, sizeof number, "%8.1fMB", static_cast<double>(static_cast<long long>(m_freeMb)));
    EXPECT_EQ(Text(screen, IDC_SELECT_FREE), std::string("Q: %s%d%n free%") + number);
    EXPECT_FLOAT_EQ(OnUi<float>([&] { return Dlg(screen).m_freeSpace; }), static_cast<float>(m_freeMb));
    // The needed space stays; its drive letter follows the folder.
    EXPECT_EQ(Needed(screen), "Q%s needed on %1 (100%)     592 MB");
    SaveArtifact(screen, "selection-custom-drive-root");

    // Cancelled: the folder stays.
    pressButton(GetDlgItem(screen, IDC_SELECT_BROWSE));
    browser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (HWND found : findTopLevelWindows({"", "#32770", GetCurrentProcessId(), screen}))
            browser = found;
        return browser != nullptr;
    }));
    // It opens on the installation folder.
    EXPECT_TRUE(waitUntil([&] { return SelectedFolder(browser).find("(Q:)") != std::string::npos; }, 3000))
        << SelectedFolder(browser);
    SendMessageA(browser, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(browser); }));
    EXPECT_EQ(OnUi<std::string>([] { return InstallPath; }), "Q:");
}

} // namespace
