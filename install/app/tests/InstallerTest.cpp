// install.exe on fixture discs: which models are found, which dialog or box appears and what its
// buttons do, and which device keys exist afterwards.
#include "install/app/InstallLog.h"
#include "install/app/tests/FixtureDisc.h"
#include "install/res/ResourceIds.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Registry.h"
#include "testsupport/Screenshot.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <string>
#include <thread>

using namespace testsupport;

namespace {

constexpr const char* kModelChoiceCaption = "Select Your Scanner";
constexpr const char* kNotFoundCaption = "Scanner Not Found";

std::string Profile(const std::string& file, const char* section, const char* key) {
    char value[2048] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, file.c_str());
    return value;
}

// A model's language folder (AP.INI [LANGUAGE] {code} before its comma), relative to the root.
std::string LanguageFolder(const FixtureDisc& disc, const std::string& model, const char* code) {
    const std::string folder = disc.ModelFolder(model);
    const std::string value = Profile(disc.Path(folder + "\\AP.INI"), "LANGUAGE", code);
    return folder + "\\" + value.substr(0, value.find(','));
}

// The main menu's title for a model: Language.ini [SYSTEM] TITLE with the model's two names.
std::string MainMenuTitle(const FixtureDisc& disc, const std::string& model, const char* code = "1033") {
    std::string title =
        Profile(disc.Path(LanguageFolder(disc, model, code) + "\\Language.ini"), "SYSTEM", "TITLE");
    const std::string names = Profile(disc.Path("Model.ini"), model.c_str(), code);
    const size_t comma = names.find(',');
    const std::string replacements[] = {names.substr(0, comma),
                                        comma == std::string::npos ? names : names.substr(comma + 1)};
    const char* macros[] = {"%1", "%2"};
    for (int i = 0; i < 2; ++i)
        for (size_t at; (at = title.find(macros[i])) != std::string::npos;)
            title.replace(at, 2, replacements[i]);
    return title;
}

// Whether a DLL of that base name (any case) is loaded in the process.
bool ModuleLoaded(DWORD processId, const char* name) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return false;
    HMODULE modules[512];
    DWORD bytes = 0;
    bool found = false;
    if (EnumProcessModules(process, modules, sizeof modules, &bytes)) {
        for (DWORD i = 0; i < bytes / sizeof(HMODULE) && !found; ++i) {
            char base[MAX_PATH] = {};
            GetModuleBaseNameA(process, modules[i], base, sizeof base);
            found = lstrcmpiA(base, name) == 0;
        }
    }
    CloseHandle(process);
    return found;
}

void SaveArtifact(HWND window, const std::string& name) {
    Sleep(300); // a window that just appeared may still be painting its controls
    CreateDirectoryA("artifacts", nullptr);
    saveWindowPng(window, "artifacts\\" + name + ".png");
}

// The installer's temporary folder, for as long as the object lives: a folder of the test's own.
class TemporaryFolderOfTheInstaller {
  public:
    TemporaryFolderOfTheInstaller() {
        for (const char* name : {"TMP", "TEMP"}) {
            char value[MAX_PATH] = {};
            GetEnvironmentVariableA(name, value, sizeof value);
            m_saved.emplace_back(name, value);
            SetEnvironmentVariableA(name, m_folder.Path().c_str());
        }
    }
    ~TemporaryFolderOfTheInstaller() {
        for (const auto& [name, value] : m_saved)
            SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    std::string Log() const { return m_folder.Path() + kInstallLogName; }
    std::string LogText() const {
        std::string text;
        if (FILE* file = std::fopen(Log().c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    }

  private:
    TempFolder m_folder;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

bool IsTimestamped(const std::string& line) {
    const char* pattern = "dddd-dd-dd dd:dd:dd.ddd ";
    for (size_t i = 0; pattern[i]; ++i)
        if (i >= line.size() ||
            (pattern[i] == 'd' ? !isdigit(static_cast<unsigned char>(line[i])) : line[i] != pattern[i]))
            return false;
    return true;
}

} // namespace

class Installer : public ::testing::Test {
  protected:
    // The main menu of the model, shown within the time-out.
    HWND WaitForMainMenu(const FixtureDisc& disc, const std::string& model, DWORD processId = 0,
                         unsigned timeoutMs = 20000) {
        WindowQuery query;
        query.title = MainMenuTitle(disc, model);
        query.processId = processId;
        return waitForTopLevelWindow(query, timeoutMs);
    }
    // Starts the installer on a machine where only the disc's first model is connected; its main
    // menu, or null when none appeared.
    HWND StartOnFirstModel(FixtureDisc& disc, ChildProcess& installer) {
        const std::string model = disc.Models().front();
        disc.ConnectScanner(model);
        if (!disc.StartInstaller(installer))
            return nullptr;
        return WaitForMainMenu(disc, model, installer.id());
    }
    HWND WaitForModelChoice(DWORD processId) {
        WindowQuery query;
        query.title = kModelChoiceCaption;
        query.processId = processId;
        return waitForTopLevelWindow(query, 20000);
    }
    static std::string ControlText(HWND dialog, int id) { return windowText(findControl(dialog, id)); }
    static std::vector<std::string> ListItems(HWND list) {
        std::vector<std::string> items;
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        // Wine hands another process's list text over correctly only in the wide form.
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t wide[256] = {};
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
            char text[512] = {};
            WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
            items.push_back(text);
        }
        return items;
    }
};

TEST_F(Installer, TwoConnectedModelsOfThreeOfferTheRadioChoiceAndTheSecondButtonStops) {
    FixtureDisc disc("two-of-three");
    const std::vector<std::string> models = disc.Models();
    ASSERT_EQ(models.size(), 3u);
    disc.ConnectScanner(models[0]);
    disc.ConnectScanner(models[2]);

    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForModelChoice(installer.id());
    ASSERT_NE(choice, nullptr);
    SaveArtifact(choice, "model-choice-radio");

    // The found models in key order, with their second display names; the first is checked.
    HWND first = findControl(choice, IDC_MODEL_FIRST), second = findControl(choice, IDC_MODEL_SECOND);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(findControl(choice, IDC_MODEL_LIST), nullptr);
    const std::string names0 = Profile(disc.Path("Model.ini"), models[0].c_str(), "1033");
    const std::string names2 = Profile(disc.Path("Model.ini"), models[2].c_str(), "1033");
    EXPECT_EQ(windowText(first), names0.substr(names0.find(',') + 1));
    EXPECT_EQ(windowText(second), names2.substr(names2.find(',') + 1));
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(ControlText(choice, IDC_MODEL_LABEL), "Which scanner do you want to set up?");
    EXPECT_EQ(ControlText(choice, IDC_MODEL_GO_ON), "Continue");
    EXPECT_EQ(ControlText(choice, IDC_MODEL_STOP), "Cancel");

    // The second button ends the installer without a main menu and records nothing.
    pressButton(findControl(choice, IDC_MODEL_STOP));
    ASSERT_TRUE(installer.waitForExit());
    EXPECT_FALSE(disc.ScannerRecorded(models[1]));
}

TEST_F(Installer, ModelChoiceClosedWithEscapeShowsNoMenuButRecordsTheLastModel) {
    FixtureDisc disc("choice-escape");
    const std::vector<std::string> models = disc.Models();
    disc.SetModelIni("INSTALL", "INSTALL MODE", "1"); // every model offered, no registry test

    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForModelChoice(installer.id());
    ASSERT_NE(choice, nullptr);
    SaveArtifact(choice, "model-choice-list");

    // Three models: the list, in the order found, the first selected.
    HWND list = findControl(choice, IDC_MODEL_LIST);
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> items = ListItems(list);
    ASSERT_EQ(items.size(), models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        const std::string names = Profile(disc.Path("Model.ini"), models[i].c_str(), "1033");
        EXPECT_EQ(items[i], names.substr(names.find(',') + 1));
    }
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);

    PostMessageA(choice, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(installer.waitForExit());
    EXPECT_EQ(findTopLevelWindow({MainMenuTitle(disc, models[0]), "", installer.id()}), nullptr);
    // The device record of the configuration loaded last: the last model examined.
    EXPECT_TRUE(disc.ScannerRecorded(models.back()));
    EXPECT_FALSE(disc.ScannerRecorded(models.front()));
}

// A disc with only the first model, so the Windows 7 flow may run the driver installer.
void KeepOnlyFirstModel(FixtureDisc& disc) {
    const std::vector<std::string> models = disc.Models();
    for (size_t i = 1; i < models.size(); ++i)
        disc.SetModelIni("MODEL", models[i].c_str(), nullptr);
}

TEST_F(Installer, NoScannerOnWindows7RunsTheDriverInstallerThenRecordsAndRestarts) {
    const struct {
        const char* exitCode;
        bool installed;
    } cases[] = {{"0", true}, {"0x80000000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        FixtureDisc disc(std::string("win7-driver-") + c.exitCode);
        KeepOnlyFirstModel(disc);
        const std::string model = disc.Models().front();
        WritePrivateProfileStringA("DPINST", "EXITCODE", c.exitCode, disc.Path("DPInst.ini").c_str());
        WritePrivateProfileStringA("DPINST", "SHOW", "300", disc.Path("DPInst.ini").c_str());

        TemporaryFolderOfTheInstaller temp;
        ChildProcess installer;
        ASSERT_TRUE(disc.StartInstaller(installer));
        // The 64-bit driver installer's window comes and goes; the first installer then ends.
        ASSERT_TRUE(installer.waitForExit(30000));
        EXPECT_EQ(disc.ScannerRecorded(model), c.installed);
        // Without a main menu the log is written as the installer ends.
        EXPECT_NE(temp.LogText().find(std::string("dpinst64.exe ended with exit code ") +
                                      (c.installed ? "0" : "2147483648")),
                  std::string::npos)
            << temp.LogText();
        // Only after a driver installation does the restarted installer find the model.
        HWND menu = WaitForMainMenu(disc, model, 0, c.installed ? 20000 : 3000);
        EXPECT_EQ(menu != nullptr, c.installed);
        if (menu) {
            SaveArtifact(menu, "restarted-main-menu");
            PostMessageA(menu, WM_CLOSE, 0, 0);
        }
        installer.kill();
    }
}

TEST_F(Installer, NoScannerBeforeWindows7ShowsOnlyTheMessageBox) {
    FixtureDisc disc("xp-no-scanner");
    // This program alone runs as Windows XP (Wine's per-program version).
    ASSERT_TRUE(CopyFileA(disc.Path("install.exe").c_str(), disc.Path("install-xp.exe").c_str(), FALSE));
    ASSERT_TRUE(writeRegistryString(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\install-xp.exe",
                                    "Version", "winxp"));

    ChildProcess installer;
    ASSERT_TRUE(installer.start(quoteArgument(disc.Path("install-xp.exe")), disc.Root()));
    WindowQuery query;
    query.title = kNotFoundCaption;
    query.processId = installer.id();
    HWND box = waitForMessageBox(query, 20000);
    ASSERT_NE(box, nullptr);
    SaveArtifact(box, "scanner-not-found");
    EXPECT_EQ(messageBoxCaption(box), kNotFoundCaption);
    EXPECT_EQ(messageBoxText(box), "No scanner was found.\nConnect the scanner to the computer, switch it on "
                                   "and start the setup again.");
    EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Warning);
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    ASSERT_TRUE(installer.waitForExit());
    for (const std::string& model : disc.Models())
        EXPECT_FALSE(disc.ScannerRecorded(model)) << model;
    deleteRegistryTree(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\install-xp.exe");
}

TEST_F(Installer, CommandLineModelSkipsDetectionAndRecordsThatModel) {
    FixtureDisc disc("command-line-model");
    const std::vector<std::string> models = disc.Models();
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer, models[1]));
    HWND menu = WaitForMainMenu(disc, models[1], installer.id());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(findTopLevelWindow({kModelChoiceCaption, "", installer.id()}), nullptr);
    EXPECT_TRUE(disc.ScannerRecorded(models[1]));
    EXPECT_FALSE(disc.ScannerRecorded(models[0]));
    installer.kill();
}

TEST_F(Installer, CommandLineThatIsNoModelKeyDetectsAndRecordsEveryModel) {
    FixtureDisc disc("command-line-lower-case");
    const std::vector<std::string> models = disc.Models();
    disc.ConnectScanner(models[0]);
    std::string lower = models[0];
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));

    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer, lower));
    ASSERT_NE(WaitForMainMenu(disc, models[0], installer.id()), nullptr);
    for (const std::string& model : models)
        EXPECT_TRUE(disc.ScannerRecorded(model)) << model;
    installer.kill();
}

TEST_F(Installer, ModelWithoutApIniIsNeverFound) {
    FixtureDisc disc("missing-ap-ini");
    const std::vector<std::string> models = disc.Models();
    disc.ConnectScanner(models[0]);
    disc.ConnectScanner(models[1]);
    disc.RemoveFile(disc.ModelFolder(models[1]) + "\\AP.INI");

    // One model left: no choice, straight to its main menu.
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    ASSERT_NE(WaitForMainMenu(disc, models[0], installer.id()), nullptr);
    EXPECT_EQ(findTopLevelWindow({kModelChoiceCaption, "", installer.id()}), nullptr);
    installer.kill();
}

TEST_F(Installer, ChosenSecondModelOpensItsMainMenu) {
    FixtureDisc disc("choose-second");
    const std::vector<std::string> models = disc.Models();
    disc.ConnectScanner(models[0]);
    disc.ConnectScanner(models[1]);

    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForModelChoice(installer.id());
    ASSERT_NE(choice, nullptr);
    pressButton(findControl(choice, IDC_MODEL_SECOND));
    pressButton(findControl(choice, IDC_MODEL_GO_ON));
    ASSERT_NE(WaitForMainMenu(disc, models[1], installer.id()), nullptr);
    installer.kill();
}

TEST_F(Installer, MainMenuIgnoresQuitReopensInTheChosenLanguageAndEndsOnTheExitQuestion) {
    FixtureDisc disc("menu-loop");
    const std::string model = disc.Models().front();
    ChildProcess installer;
    HWND menu = StartOnFirstModel(disc, installer);
    ASSERT_NE(menu, nullptr);

    // WM_QUIT posted to the installer's thread does not end its menu loop.
    PostThreadMessageA(GetWindowThreadProcessId(menu, nullptr), WM_QUIT, 0, 0);
    Sleep(500);
    EXPECT_TRUE(installer.running());
    EXPECT_TRUE(IsWindow(menu));

    // Choosing German in the language list reopens the menu in German.
    HWND list = findControl(menu, IDC_MAIN_LANGUAGE_LIST);
    ASSERT_NE(list, nullptr);
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    LRESULT german = -1;
    for (LRESULT i = 0; i < count; ++i)
        if (SendMessageA(list, CB_GETITEMDATA, i, 0) == 1031)
            german = i;
    ASSERT_GE(german, 0);
    SendMessageA(list, CB_SETCURSEL, german, 0);
    PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    WindowQuery germanQuery;
    germanQuery.title = MainMenuTitle(disc, model, "1031");
    germanQuery.processId = installer.id();
    HWND germanMenu = waitForTopLevelWindow(germanQuery, 20000);
    ASSERT_NE(germanMenu, nullptr);
    EXPECT_FALSE(IsWindow(menu));

    // The exit question: Cancel keeps the menu, OK ends the installer.
    const int answers[] = {IDCANCEL, IDOK};
    for (int answer : answers) {
        pressButton(findControl(germanMenu, IDC_MAIN_EXIT));
        WindowQuery boxQuery;
        boxQuery.processId = installer.id();
        HWND box = waitForMessageBox(boxQuery);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(pressMessageBoxButton(box, answer));
        if (answer == IDCANCEL) {
            Sleep(300);
            EXPECT_TRUE(installer.running());
        }
    }
    EXPECT_TRUE(installer.waitForExit());
}

TEST_F(Installer, MissingLanguageIniGivesAMenuWithEmptyTexts) {
    FixtureDisc disc("missing-language-ini");
    const std::string model = disc.Models().front();
    disc.ConnectScanner(model);
    disc.RemoveFile(LanguageFolder(disc, model, "1033") + "\\Language.ini");

    // The menu still opens, from the language's own template, with every text empty.
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    WindowQuery query;
    query.processId = installer.id();
    query.className = "#32770";
    HWND menu = waitForTopLevelWindow(query, 20000);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(windowText(menu), "");
    EXPECT_NE(findControl(menu, IDC_MAIN_INSTALL_SOFTWARE), nullptr);
    installer.kill();
}

TEST_F(Installer, LeftOverScannerNotFoundBoxIsClosedAtStart) {
    FixtureDisc disc("left-over-box");
    const std::string model = disc.Models().front();
    disc.ConnectScanner(model);

    // The box of an earlier start, still open.
    std::thread earlier([] { MessageBoxA(nullptr, "left over", kNotFoundCaption, MB_OK); });
    WindowQuery boxQuery;
    boxQuery.title = kNotFoundCaption;
    boxQuery.processId = GetCurrentProcessId();
    ASSERT_NE(waitForMessageBox(boxQuery), nullptr);

    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    EXPECT_TRUE(waitUntil([&] { return findMessageBox(boxQuery) == nullptr; }, 20000));
    if (HWND box = findMessageBox(boxQuery))
        pressMessageBoxButton(box, IDOK);
    earlier.join();
    EXPECT_NE(WaitForMainMenu(disc, model, installer.id()), nullptr);
    installer.kill();
}

TEST_F(Installer, SoundAndShellLibrariesAreLoadedOnlyWhenFirstNeeded) {
    FixtureDisc disc("libraries-on-demand");
    ChildProcess installer;
    HWND menu = StartOnFirstModel(disc, installer);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ModuleLoaded(installer.id(), "comctl32.dll")); // the probe itself works
    EXPECT_FALSE(ModuleLoaded(installer.id(), "winmm.dll"));
    EXPECT_FALSE(ModuleLoaded(installer.id(), "shell32.dll"));

    // The press of the exit button plays the disc's click sound, which binds the sound library.
    pressButton(findControl(menu, IDC_MAIN_EXIT));
    WindowQuery boxQuery;
    boxQuery.processId = installer.id();
    HWND box = waitForMessageBox(boxQuery);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(waitUntil([&] { return ModuleLoaded(installer.id(), "winmm.dll"); }, 5000));
    EXPECT_TRUE(pressMessageBoxButton(box, IDCANCEL));
    installer.kill();
}

TEST_F(Installer, TheLogIsWrittenOnlyOnceTheMenuShowsAndTellsWhatStartUpSettledOn) {
    FixtureDisc disc("log-start-up");
    TemporaryFolderOfTheInstaller temp;
    const std::vector<std::string> models = disc.Models();
    disc.ConnectScanner(models[0]);
    disc.ConnectScanner(models[2]);
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForModelChoice(installer.id());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(GetFileAttributesA(temp.Log().c_str()), INVALID_FILE_ATTRIBUTES); // start-up wrote nothing

    pressButton(findControl(choice, IDC_MODEL_SECOND));
    pressButton(findControl(choice, IDC_MODEL_GO_ON));
    HWND menu = WaitForMainMenu(disc, models[2], installer.id());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return temp.LogText().find("configuration:") != std::string::npos; }, 5000));
    const std::string log = temp.LogText();
    const std::string events[] = {
        "install.exe started in ",
        "language probe: the user's language 1033 is in Model.ini [SCANNER NOT FOUND]",
        "models: the device key exists for " + models[0] + ", " + models[2],
        "model: " + models[2] + ", chosen by the user from 2",
        "language 1033 (AP.INI [LANGUAGE] lists 1033); dialogs from ",
        "\\English\\Language.Dll; texts from "};
    for (const std::string& event : events)
        EXPECT_NE(log.find(event), std::string::npos) << event << "\n" << log;

    // The standard selection screen tests every row's installed state, and says so.
    pressButton(findControl(menu, IDC_MAIN_INSTALL_SOFTWARE));
    HWND type = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        WindowQuery query;
        query.processId = installer.id();
        for (HWND window : findTopLevelWindows(query))
            if (findControl(window, IDC_TYPE_INTRODUCTION))
                type = window;
        return type != nullptr;
    }));
    pressButton(findControl(type, IDC_TYPE_STANDARD));
    EXPECT_TRUE(waitUntil([&] {
        const std::string text = temp.LogText();
        return text.find("installed check PhotoDesk 5: HKEY_LOCAL_MACHINE\\Software\\Veltra\\PhotoDesk") !=
                   std::string::npos &&
               text.find(" driver: HKEY_CURRENT_USER\\" + disc.DeviceKey(models[2]) +
                         " exists without a non-zero INSTALLED value: not installed") != std::string::npos;
    })) << temp.LogText();

    pressButton(findControl(menu, IDC_MAIN_EXIT));
    WindowQuery boxQuery;
    boxQuery.processId = installer.id();
    HWND box = waitForMessageBox(boxQuery);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    ASSERT_TRUE(installer.waitForExit());
    const std::string final = temp.LogText();
    EXPECT_NE(final.find("install.exe ends\r\n"), std::string::npos) << final;
    size_t lines = 0;
    for (size_t begin = 0, end; (end = final.find("\r\n", begin)) != std::string::npos;
         begin = end + 2, ++lines)
        EXPECT_TRUE(IsTimestamped(final.substr(begin, end - begin))) << final.substr(begin, end - begin);
    EXPECT_GE(lines, 6u);
}

TEST_F(Installer, ALogThatCannotBeWrittenDoesNotStopTheInstaller) {
    FixtureDisc disc("log-unwritable");
    TemporaryFolderOfTheInstaller temp;
    ASSERT_TRUE(CreateDirectoryA(temp.Log().c_str(), nullptr)); // a folder where the file would be
    ChildProcess installer;
    HWND menu = StartOnFirstModel(disc, installer);
    ASSERT_NE(menu, nullptr);
    pressButton(findControl(menu, IDC_MAIN_EXIT));
    WindowQuery boxQuery;
    boxQuery.processId = installer.id();
    HWND box = waitForMessageBox(boxQuery);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
    EXPECT_TRUE(installer.waitForExit());
    EXPECT_EQ(installer.exitCode(), 0u);
}

TEST_F(Installer, TheLogTellsHowTheAcrobatSetupRanAndWhetherItIsInstalledAfterwards) {
    FixtureDisc disc("log-acrobat");
    TemporaryFolderOfTheInstaller temp;
    const std::string model = disc.Models().front();
    const std::string key = "Software\\InstallTests\\log-acrobat\\Acrobat Reader"; // removed with the fixture
    const std::string record =
        "1,%4\\" + key + ",1,0,Acrobat\\Setup.exe,/KEY=\"HKCU\\" + key + "\" /SHOW=100";
    disc.SetText("English", "INSTALL", "ACROBAT EXE", record.c_str(), disc.ModelFolder(model));
    ChildProcess installer;
    HWND menu = StartOnFirstModel(disc, installer);
    ASSERT_NE(menu, nullptr);
    pressButton(findControl(menu, IDC_MAIN_ACROBAT));
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::string log = temp.LogText();
            return log.find("installed check Acrobat Reader: HKEY_CURRENT_USER\\" + key + ": installed") !=
                   std::string::npos;
        },
        20000))
        << temp.LogText();
    const std::string log = temp.LogText();
    EXPECT_NE(log.find("installed check Acrobat Reader: HKEY_CURRENT_USER\\" + key + " cannot be opened"),
              std::string::npos)
        << log; // the main menu's check before the run
    EXPECT_NE(log.find("run Acrobat Reader: \"" + disc.Root() + "Acrobat\\Setup.exe\" /KEY=\"HKCU\\" + key +
                       "\" /SHOW=100, run mode 1 (wait for its process to end)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("run Acrobat Reader: its process ended with exit code 0"), std::string::npos) << log;
    installer.kill();
}
