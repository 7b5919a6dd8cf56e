// install.exe on fixture discs: which models are found, which dialog or box appears and what its
// buttons do, and which device keys exist afterwards.
#include "install/app/tests/FixtureDisc.h"
#include "install/app/tests/MenuLanguage.h"
#include "install/app/tests/InstallerTempFolder.h"
#include "install/controls/tests/DamagedBmps.h"
#include "install/res/ResourceIds.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Pointer.h"
#include "testsupport/Png.h"
#include "testsupport/Registry.h"
#include "testsupport/Screenshot.h"
#include "testsupport/Wait.h"
#include "testsupport/WindowSearch.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {

constexpr const char* kModelChoiceCaption = "Select Your Scanner";
constexpr const char* kNotFoundCaption = "Scanner Not Found";

std::string Profile(const std::string& file, const char* section, const char* key) {
    std::vector<char> value(65536, '\0');
    GetPrivateProfileStringA(section, key, "", value.data(), static_cast<DWORD>(value.size()), file.c_str());
    return value.data();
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
    const std::string first = comma == std::string::npos ? std::string() : names.substr(0, comma);
    const std::string second = comma == std::string::npos ? names : names.substr(comma + 1);
    // In one pass: a title may hold thousands of names.
    std::string expanded;
    for (size_t at = 0; at < title.size(); ++at) {
        if (title.compare(at, 2, "%1") == 0 || title.compare(at, 2, "%2") == 0) {
            expanded += title[at + 1] == '1' ? first : second;
            ++at;
        } else {
            expanded += title[at];
        }
    }
    title = expanded;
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

// How many processes run the disc's install.exe (a restarted installer included).
int InstallersRunning(const FixtureDisc& disc) {
    DWORD ids[1024];
    DWORD bytes = 0;
    if (!EnumProcesses(ids, sizeof ids, &bytes))
        return -1;
    int count = 0;
    for (DWORD i = 0; i < bytes / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!process)
            continue;
        char image[MAX_PATH] = {};
        if (GetModuleFileNameExA(process, nullptr, image, sizeof image) &&
            lstrcmpiA(image, disc.Path("install.exe").c_str()) == 0)
            ++count;
        CloseHandle(process);
    }
    return count;
}

// Starts the disc's installer as Windows XP (Wine's version for that one program name).
bool StartAsWindowsXp(const FixtureDisc& disc, ChildProcess& installer) {
    const std::string program = "install-xp-" + std::to_string(GetCurrentProcessId()) + ".exe";
    return CopyFileA(disc.Path("install.exe").c_str(), disc.Path(program).c_str(), FALSE) &&
           writeRegistryString(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\" + program, "Version",
                               "winxp") &&
           installer.start(quoteArgument(disc.Path(program)), disc.Root());
}

void ForgetWindowsXpPrograms() {
    deleteRegistryTree(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\install-xp-" +
                                              std::to_string(GetCurrentProcessId()) + ".exe");
}

// The files that the shell opened with a program of the test's own, for the extensions given, while
// the object lives. The program is handed down through the environment to every process started.
class ShellOpenings {
  public:
    explicit ShellOpenings(std::vector<std::string> extensions) : m_extensions(std::move(extensions)) {
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        m_log = std::string(temp) + "installer-opened-" + std::to_string(GetCurrentProcessId()) + ".txt";
        DeleteFileA(m_log.c_str());
        SetEnvironmentVariableA("SCREENS_OPENED_LOG", m_log.c_str());
        std::string recorder = DOCUMENT_RECORDER;
        for (char& c : recorder)
            if (c == '/')
                c = '\\';
        writeRegistryString(HKEY_CLASSES_ROOT, kProgId + std::string("\\shell\\open\\command"), "",
                            quoteArgument(recorder) + " \"%1\"");
        for (const std::string& extension : m_extensions)
            writeRegistryString(HKEY_CLASSES_ROOT, extension, "", kProgId);
    }
    ~ShellOpenings() {
        for (const std::string& extension : m_extensions)
            deleteRegistryTree(HKEY_CLASSES_ROOT, extension);
        deleteRegistryTree(HKEY_CLASSES_ROOT, kProgId);
        SetEnvironmentVariableA("SCREENS_OPENED_LOG", nullptr);
        DeleteFileA(m_log.c_str());
    }
    // The opened files' names (without their folders), in the order opened.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::ifstream file(m_log);
        for (std::string line; std::getline(file, line);)
            names.push_back(line.substr(line.find_last_of('\\') + 1));
        return names;
    }

  private:
    static constexpr const char* kProgId = "installtest.opened";
    std::vector<std::string> m_extensions;
    std::string m_log;
};

void SaveArtifact(HWND window, const std::string& name) {
    Sleep(300); // a window that just appeared may still be painting its controls
    CreateDirectoryA("artifacts", nullptr);
    saveWindowPng(window, "artifacts\\" + name + ".png");
}

bool IsTimestamped(const std::string& line) {
    const char* pattern = "dddd-dd-dd dd:dd:dd.ddd ";
    for (size_t i = 0; pattern[i]; ++i)
        if (i >= line.size() ||
            (pattern[i] == 'd' ? !isdigit(static_cast<unsigned char>(line[i])) : line[i] != pattern[i]))
            return false;
    return true;
}

BOOL CALLBACK FirstLanguage(HMODULE, LPCSTR, LPCSTR, WORD found, LONG_PTR out) {
    *reinterpret_cast<WORD*>(out) = found;
    return FALSE;
}

// Replaces a dialog template of a Language.Dll by one whose only control names a window class that
// nobody registered, in the template's own resource language: the dialog manager cannot make it.
bool DamageTemplate(const std::string& library, int templateId) {
    WORD language = 0;
    if (HMODULE module = LoadLibraryExA(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        EnumResourceLanguagesA(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, MAKEINTRESOURCEA(templateId),
                               &FirstLanguage, reinterpret_cast<LONG_PTR>(&language));
        FreeLibrary(module);
    }
    std::vector<WORD> words;
    auto put = [&](DWORD value, int count) {
        for (int i = 0; i < count; ++i, value >>= 16)
            words.push_back(static_cast<WORD>(value));
    };
    auto putText = [&](const wchar_t* text) {
        do
            words.push_back(static_cast<WORD>(*text));
        while (*text++);
    };
    put(WS_POPUP | WS_CAPTION, 2); // DLGTEMPLATE: style, extended style, one item, place and size
    put(0, 2);
    put(1, 1);
    put(0, 2);
    put(200, 1);
    put(100, 1);
    put(0, 2); // no menu, the dialog class
    putText(L"Damaged");
    if (words.size() % 2)
        words.push_back(0);        // items start on a DWORD
    put(WS_CHILD | WS_VISIBLE, 2); // DLGITEMTEMPLATE
    put(0, 2);
    put(10, 1);
    put(10, 1);
    put(50, 1);
    put(14, 1);
    put(1001, 1);
    putText(L"NoSuchWindowClass");
    putText(L"");
    put(0, 1); // no creation data
    HANDLE update = BeginUpdateResourceA(library.c_str(), FALSE);
    if (!update)
        return false;
    const bool replaced = UpdateResourceA(update, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(templateId), language,
                                          words.data(), static_cast<DWORD>(words.size() * sizeof(WORD)));
    return EndUpdateResourceA(update, !replaced) && replaced;
}

// A visible window of the process other than except that has the control id, within the time-out.
HWND WaitForScreenWith(DWORD processId, int controlId, HWND except) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            for (HWND window = GetTopWindow(nullptr); window && !found;
                 window = GetWindow(window, GW_HWNDNEXT)) {
                DWORD id = 0;
                GetWindowThreadProcessId(window, &id);
                if (id == processId && window != except && IsWindowVisible(window) &&
                    findControl(window, controlId))
                    found = window;
            }
            return found != nullptr;
        },
        20000);
    return found;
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
    disc.ConnectScanner(models[1]);
    // A fifth part of the texts is not shown.
    disc.SetModelIni("MULTIPLE-MODEL", "1033",
                     "Select Your Scanner,Which scanner do you want to set up?,Continue,Cancel,Extra");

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
    const std::string names1 = Profile(disc.Path("Model.ini"), models[1].c_str(), "1033");
    EXPECT_EQ(windowText(first), names0.substr(names0.find(',') + 1));
    EXPECT_EQ(windowText(second), names1.substr(names1.find(',') + 1));
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(ControlText(choice, IDC_MODEL_LABEL), "Which scanner do you want to set up?");
    EXPECT_EQ(ControlText(choice, IDC_MODEL_GO_ON), "Continue");
    EXPECT_EQ(ControlText(choice, IDC_MODEL_STOP), "Cancel");

    // The second button ends the installer without a main menu and records nothing: not even the
    // last model examined, whose configuration a recording would take.
    pressButton(findControl(choice, IDC_MODEL_STOP));
    ASSERT_TRUE(installer.waitForExit());
    EXPECT_FALSE(disc.ScannerRecorded(models[2]));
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

    // Escape, as the user presses it in the list; no main menu appears before the installer ends.
    PostMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
    bool menuShown = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            menuShown = menuShown || findTopLevelWindow({MainMenuTitle(disc, models[0]), "", installer.id()});
            return !installer.running();
        },
        20000));
    EXPECT_FALSE(menuShown);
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

        InstallerTempFolder temp;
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
    const struct {
        const char* name;
        const char* defaultLanguage; // with it, the user's language has no text of its own
        const char* ownText;         // the user's language's text, when the disc's is replaced
        const char* caption;
        const char* text;
    } cases[] = {
        {"xp-no-scanner", nullptr, nullptr, kNotFoundCaption,
         "No scanner was found.\nConnect the scanner to the computer, switch it on and start the setup "
         "again."},
        {"xp-no-scanner-default", "1031", nullptr, "Scanner nicht gefunden",
         "Es wurde kein Scanner gefunden.\nBitte schliessen Sie den Scanner an den Computer an, schalten Sie "
         "ihn ein und starten Sie die Installation erneut."},
        // Without a comma there is no caption, and the whole text is the message.
        {"xp-no-scanner-no-comma", nullptr, "No scanner was found.", "", "No scanner was found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDisc disc(c.name);
        if (c.defaultLanguage) {
            disc.SetModelIni("SCANNER NOT FOUND", "1033", nullptr);
            disc.SetModelIni("SCANNER NOT FOUND", "DEFAULT", c.defaultLanguage);
        }
        if (c.ownText)
            disc.SetModelIni("SCANNER NOT FOUND", "1033", c.ownText);
        ChildProcess installer;
        ASSERT_TRUE(StartAsWindowsXp(disc, installer));
        WindowQuery query;
        query.title = c.caption;
        query.processId = installer.id();
        HWND box = waitForMessageBox(query, 20000);
        ASSERT_NE(box, nullptr);
        SaveArtifact(box, c.name);
        EXPECT_EQ(messageBoxCaption(box), c.caption);
        EXPECT_EQ(messageBoxText(box), c.text);
        EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Warning);
        EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
        ASSERT_TRUE(installer.waitForExit());
        for (const std::string& model : disc.Models())
            EXPECT_FALSE(disc.ScannerRecorded(model)) << model;
    }
    ForgetWindowsXpPrograms();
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
    ASSERT_TRUE(ChooseMenuLanguage(menu, 1031));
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

// The menu's image once it has stayed the same for a while (its controls and tooltips come after
// the first frame); empty when it never settles.
static RgbImage SettledImage(HWND menu) {
    RgbImage last;
    int same = 0;
    for (int poll = 0; poll < 100 && same < 5; ++poll) {
        Sleep(100);
        RgbImage now = captureWindow(menu);
        same =
            now.width > 0 && now.width == last.width && now.height == last.height && now.pixels == last.pixels
                ? same + 1
                : 0;
        last = std::move(now);
    }
    return same >= 5 ? last : RgbImage();
}

// The menu that a language switch opens is the one a start in that language shows, pixel for
// pixel, whichever language it comes from (the Japanese template has another font and layout).
TEST_F(Installer, MenuAfterALanguageSwitchIsTheMenuOfAStartInThatLanguage) {
    FixtureDisc disc("switch-pixels");
    const std::string model = disc.Models().front();
    disc.ConnectScanner(model);
    parkPointer();
    const struct {
        const char* code;
        const char* from;
    } cases[] = {{"1031", "1033"}, {"1033", "1041"}, {"1041", "1031"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.code);
        const std::string title = MainMenuTitle(disc, model, c.code);
        ChildProcess fresh;
        ASSERT_TRUE(disc.StartInstaller(fresh, std::string("/lang=") + c.code));
        HWND freshMenu = waitForTopLevelWindow({title, "", fresh.id()}, 20000);
        ASSERT_NE(freshMenu, nullptr);
        const RgbImage started = SettledImage(freshMenu);
        fresh.kill();
        ASSERT_TRUE(fresh.waitForExit());

        ChildProcess switched;
        ASSERT_TRUE(disc.StartInstaller(switched, std::string("/lang=") + c.from));
        HWND first = waitForTopLevelWindow({MainMenuTitle(disc, model, c.from), "", switched.id()}, 20000);
        ASSERT_NE(first, nullptr);
        SettledImage(first);
        ASSERT_TRUE(ChooseMenuLanguage(first, std::atoi(c.code)));
        HWND reopened = waitForTopLevelWindow({title, "", switched.id()}, 20000);
        ASSERT_NE(reopened, nullptr);
        const RgbImage after = SettledImage(reopened);
        ASSERT_GT(started.width, 0);
        EXPECT_EQ(after.width, started.width);
        EXPECT_EQ(after.height, started.height);
        if (after.pixels != started.pixels) {
            ADD_FAILURE() << "the switched menu differs from a start in " << c.code << " (see artifacts)";
            SaveArtifact(reopened, std::string("switched-menu-") + c.code);
            writePng(started, std::string("artifacts\\started-menu-") + c.code + ".png");
        }
        switched.kill();
        ASSERT_TRUE(switched.waitForExit());
    }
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

// A disc of the first two models only.
void KeepFirstTwoModels(FixtureDisc& disc) {
    const std::vector<std::string> models = disc.Models();
    for (size_t i = 2; i < models.size(); ++i)
        disc.SetModelIni("MODEL", models[i].c_str(), nullptr);
}

// On a disc of two models the texts are those of the model found, and without a scanner the user
// installs the driver by hand on Windows 7 (several models: no driver installer runs), or is told
// before Windows 7; no device key is recorded without a scanner.
TEST_F(Installer, TwoModelDiscShowsAndRecordsTheRightModel) {
    enum class Outcome { MenuOfFirst, MenuOfSecond, DeviceManagerAndDemo, NotFoundBox };
    const struct {
        const char* name;
        int connected; // index of the connected model, -1 for none
        bool windowsXp;
        Outcome outcome;
    } cases[] = {
        {"two-models-first", 0, false, Outcome::MenuOfFirst},
        {"two-models-second", 1, false, Outcome::MenuOfSecond},
        {"two-models-none-win7", -1, false, Outcome::DeviceManagerAndDemo},
        {"two-models-none-xp", -1, true, Outcome::NotFoundBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDisc disc(c.name);
        KeepFirstTwoModels(disc);
        const std::vector<std::string> models = disc.Models();
        ASSERT_EQ(models.size(), 2u);
        if (c.connected >= 0)
            disc.ConnectScanner(models[c.connected]);
        // Device Manager and the demonstration go to a program of the test's own.
        ShellOpenings opened({".msc", ".installtestdemo"});
        disc.WriteFile(disc.Path("devmgmt.msc"), "");
        disc.WriteFile(disc.Path("Demo\\DriverInstall.installtestdemo"), "");
        disc.SetModelIni("WIN7 INSTALL DEMO", "1033", "Demo\\DriverInstall.installtestdemo");

        ChildProcess installer;
        ASSERT_TRUE(c.windowsXp ? StartAsWindowsXp(disc, installer) : disc.StartInstaller(installer));
        switch (c.outcome) {
        case Outcome::MenuOfFirst:
        case Outcome::MenuOfSecond: {
            const std::string& model = models[c.outcome == Outcome::MenuOfFirst ? 0 : 1];
            HWND menu = WaitForMainMenu(disc, model, installer.id());
            ASSERT_NE(menu, nullptr) << "no main menu titled " << MainMenuTitle(disc, model);
            SaveArtifact(menu, c.name);
            break;
        }
        case Outcome::DeviceManagerAndDemo: {
            ASSERT_TRUE(installer.waitForExit(20000));
            EXPECT_TRUE(waitUntil([&] { return opened.Names().size() == 2; }, 5000));
            EXPECT_EQ(opened.Names(),
                      (std::vector<std::string>{"devmgmt.msc", "DriverInstall.installtestdemo"}));
            EXPECT_EQ(InstallersRunning(disc), 0); // no restart
            break;
        }
        case Outcome::NotFoundBox: {
            WindowQuery query;
            query.title = kNotFoundCaption;
            query.processId = installer.id();
            HWND box = waitForMessageBox(query, 20000);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
            ASSERT_TRUE(installer.waitForExit());
            EXPECT_TRUE(opened.Names().empty());
            break;
        }
        }
        for (size_t i = 0; i < models.size(); ++i)
            EXPECT_EQ(disc.ScannerRecorded(models[i]), static_cast<int>(i) == c.connected) << models[i];
        installer.kill();
    }
    ForgetWindowsXpPrograms();
}

// Copies of the sample disc damaged as a disc author or a bad copy might: the installer carries on
// or says what is wrong, and never crashes, ends silently or restarts without end.
TEST_F(Installer, DamagedDiscs) {
    const struct {
        const char* name;
        std::function<void(FixtureDisc&, const std::vector<std::string>& models)> damage;
        const char* error; // the text of an error box that comes first, or null
        bool menu;         // then the first model's main menu
    } cases[] = {
        // One model, no scanner, and a device record without a root key: after the driver
        // installation the key cannot be created, so a restarted installer would not find it either.
        {"device-record-without-root",
         [](FixtureDisc& disc, const std::vector<std::string>& models) {
             KeepOnlyFirstModel(disc);
             disc.SetApIni(models[0], "DEVICE", "INSTALL", "1,Software\\NoRoot,1,1,Driver\\Setup.exe,/X");
             WritePrivateProfileStringA("DPINST", "SHOW", "300", disc.Path("DPInst.ini").c_str());
         },
         "[DEVICE] INSTALL: the driver was installed, but the scanner could not be registered.", false},
        // A [MODEL] line without "=": the empty key, which an empty command line must not find.
        {"model-line-without-equals",
         [](FixtureDisc& disc, const std::vector<std::string>& models) {
             disc.ConnectScanner(models[0]);
             std::ifstream in(disc.Path("Model.ini"), std::ios::binary);
             std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             in.close();
             const size_t section = content.find("[MODEL]\r\n");
             ASSERT_NE(section, std::string::npos);
             content.insert(section + 9, "Broken line\r\n");
             disc.WriteFile(disc.Path("Model.ini"), content);
         },
         nullptr, true},
        // Another library in the place of the default language's Language.Dll: the program's own
        // templates serve.
        {"language-library-without-templates",
         [](FixtureDisc& disc, const std::vector<std::string>& models) {
             disc.ConnectScanner(models[0]);
             ASSERT_TRUE(CopyFileA(
                 FOREIGN_LIBRARY,
                 disc.Path(LanguageFolder(disc, models[0], "1033") + "\\Language.Dll").c_str(), FALSE));
         },
         nullptr, true},
        // A title that expands to more than half a megabyte: the captions are cut, and the exit
        // question still asks.
        {"title-of-half-a-megabyte",
         [](FixtureDisc& disc, const std::vector<std::string>& models) {
             disc.ConnectScanner(models[0]);
             std::string title;
             while (title.size() < 30000)
                 title += "%2";
             disc.SetText("English", "SYSTEM", "TITLE", title.c_str(), disc.ModelFolder(models[0]));
         },
         nullptr, true},
        // A BI_BITFIELDS background whose info header ends before its colour masks, which the drawing
        // call would read beyond the file: refused as a missing picture.
        {"background-bitfields-short-header",
         [](FixtureDisc& disc, const std::vector<std::string>& models) {
             disc.ConnectScanner(models[0]);
             const damaged::Bytes picture = damaged::Bitfields32(44, false);
             disc.WriteFile(disc.Path(LanguageFolder(disc, models[0], "1033") + "\\BackGround.bmp"),
                            std::string(picture.begin(), picture.end()));
         },
         "Background.bmp not found", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDisc disc(c.name);
        const std::vector<std::string> models = disc.Models();
        c.damage(disc, models);

        ChildProcess installer;
        ASSERT_TRUE(disc.StartInstaller(installer));
        if (c.error) {
            WindowQuery query;
            query.title = "Error";
            query.processId = installer.id();
            HWND box = waitForMessageBox(query, 30000);
            ASSERT_NE(box, nullptr);
            SaveArtifact(box, c.name);
            EXPECT_EQ(messageBoxText(box), c.error);
            EXPECT_EQ(messageBoxIcon(box), MessageBoxIcon::Error);
            EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
            EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }));
        }
        if (!c.menu) {
            ASSERT_TRUE(installer.waitForExit());
            Sleep(1000);
            EXPECT_EQ(InstallersRunning(disc), 0); // no restart
            continue;
        }
        // The main menu of the first model, found by its process since its title may be cut.
        HWND menu = waitForTopLevelWindow({"", "#32770", installer.id()}, 20000);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(findControl(menu, IDC_MAIN_INSTALL_SOFTWARE), nullptr);
        const std::string title = windowText(menu);
        const std::string expected = MainMenuTitle(disc, models[0]).substr(0, 32766);
        EXPECT_EQ(title.size(), expected.size());
        EXPECT_TRUE(title == expected) << title.substr(0, 80);
        pressButton(findControl(menu, IDC_MAIN_EXIT));
        HWND box = waitForMessageBox({"", "", installer.id()});
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(GetWindowTextLengthA(box), static_cast<int>(expected.size()));
        EXPECT_TRUE(pressMessageBoxButton(box, IDOK));
        EXPECT_TRUE(installer.waitForExit());
        EXPECT_EQ(installer.exitCode(), 0u);
    }
}

// A Language.Dll template with a control the dialog manager cannot make: the installer says which in
// its log and shows its own template, as for a library that lacks the template; no crash, no silent end.
TEST_F(Installer, ATemplateWhoseControlCannotBeMadeIsShownFromTheInstallersOwn) {
    const struct {
        int templateId;
        std::vector<int> presses; // from the main menu to the screen
        int screenControl;        // a control of the screen reached
    } cases[] = {
        {IDD_MAIN_MENU, {}, IDC_MAIN_INSTALL_SOFTWARE},
        {IDD_INSTALL_TYPE, {IDC_MAIN_INSTALL_SOFTWARE}, IDC_TYPE_STANDARD},
        {IDD_APPLICATION_SELECTION, {IDC_MAIN_INSTALL_SOFTWARE, IDC_TYPE_STANDARD}, IDC_SELECT_INSTALL},
        {IDD_DOCUMENTS, {IDC_MAIN_DOCUMENTS}, IDC_DOC_MANUAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        FixtureDisc disc("damaged-template-" + std::to_string(c.templateId));
        const std::string model = disc.Models().front();
        ASSERT_TRUE(
            DamageTemplate(disc.Path(LanguageFolder(disc, model, "1033") + "\\Language.Dll"), c.templateId));
        InstallerTempFolder temp;
        ChildProcess installer;
        HWND screen = StartOnFirstModel(disc, installer);
        ASSERT_NE(screen, nullptr);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            const HWND from = screen;
            const HWND button = findControl(from, c.presses[i]);
            ASSERT_NE(button, nullptr) << c.presses[i];
            pressButton(button);
            const int wanted = i + 1 < c.presses.size() ? c.presses[i + 1] : c.screenControl;
            screen = WaitForScreenWith(installer.id(), wanted, from);
            ASSERT_NE(screen, nullptr) << "after " << c.presses[i] << "\n" << temp.LogText();
        }
        EXPECT_NE(findControl(screen, c.screenControl), nullptr);
        SaveArtifact(screen, "damaged-template-" + std::to_string(c.templateId));
        EXPECT_NE(
            temp.LogText().find("Language.Dll: the dialog template " + std::to_string(c.templateId) +
                                " cannot be shown (a control of it cannot be made); the installer's own "
                                "template is shown instead"),
            std::string::npos)
            << temp.LogText();
        installer.kill();
    }
}

TEST_F(Installer, EnterInTheModelListChoosesTheSelectedModel) {
    FixtureDisc disc("model-list-enter");
    const std::vector<std::string> models = disc.Models();
    disc.SetModelIni("INSTALL", "INSTALL MODE", "1");
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForModelChoice(installer.id());
    ASSERT_NE(choice, nullptr);
    HWND list = findControl(choice, IDC_MODEL_LIST);
    ASSERT_NE(list, nullptr);
    // The keys as the user presses them in the list: down to the second model, then Enter.
    PostMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(waitUntil([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 1; }));
    PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_NE(WaitForMainMenu(disc, models[1], installer.id()), nullptr);
    installer.kill();
}

// START names a folder of the disc that is opened (here in Wine's file manager) and waited for
// before the first main menu, and only then.
TEST_F(Installer, StartProgramIsWaitedForBeforeTheFirstMenuOnly) {
    FixtureDisc disc("start-program");
    const std::string model = disc.Models()[1];
    disc.SetText("English", "SYSTEM", "START", "Demo", disc.ModelFolder(model));
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer, model));
    WindowQuery folder;
    folder.title = "Demo";
    HWND start = waitForTopLevelWindow(folder, 20000);
    ASSERT_NE(start, nullptr);
    Sleep(1000);
    EXPECT_EQ(findTopLevelWindow({MainMenuTitle(disc, model), "", installer.id()}), nullptr);
    PostMessageA(start, WM_CLOSE, 0, 0);
    HWND menu = WaitForMainMenu(disc, model, installer.id());
    ASSERT_NE(menu, nullptr);

    // A new menu in another language does not open it again.
    HWND list = findControl(menu, IDC_MAIN_LANGUAGE_LIST);
    SendMessageA(list, CB_SETCURSEL, 0, 0); // German, the first in key order
    PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    WindowQuery german;
    german.title = MainMenuTitle(disc, model, "1031");
    german.processId = installer.id();
    ASSERT_NE(waitForTopLevelWindow(german, 20000), nullptr);
    Sleep(1000);
    EXPECT_EQ(findTopLevelWindow(folder), nullptr);
    installer.kill();
}

// Browse opens the disc's folder and waits for it: the menu answers nothing until it is closed.
TEST_F(Installer, BrowseOpensTheDiscFolderAndWaitsForIt) {
    FixtureDisc disc("browse-disc");
    ChildProcess installer;
    HWND menu = StartOnFirstModel(disc, installer);
    ASSERT_NE(menu, nullptr);
    PostMessageA(menu, WM_COMMAND, MAKEWPARAM(IDC_MAIN_BROWSE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(findControl(menu, IDC_MAIN_BROWSE)));
    // The menu answers no messages now: the window is found by the title the system keeps.
    HWND browser = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (browser = FindWindowA(nullptr, "browse-disc")) != nullptr; }, 20000));
    DWORD_PTR answer = 0;
    EXPECT_FALSE(SendMessageTimeoutA(menu, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &answer));
    PostMessageA(browser, WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return SendMessageTimeoutA(menu, WM_NULL, 0, 0, 0, 500, &answer) != 0; }));
    installer.kill();
}

// Without a scanner on Windows 7, after the driver installation, an installer whose main menu is
// already open is left to the user: no second one starts.
TEST_F(Installer, DriverInstalledWhileAMenuIsOpenStartsNoSecondInstaller) {
    FixtureDisc disc("second-start");
    KeepOnlyFirstModel(disc);
    const std::string model = disc.Models().front();
    WritePrivateProfileStringA("DPINST", "SHOW", "300", disc.Path("DPInst.ini").c_str());
    ChildProcess first;
    ASSERT_TRUE(disc.StartInstaller(first, model)); // the command line records the key
    ASSERT_NE(WaitForMainMenu(disc, model, first.id()), nullptr);
    deleteRegistryTree(HKEY_CURRENT_USER, disc.DeviceKey(model));

    ChildProcess second;
    ASSERT_TRUE(disc.StartInstaller(second));
    ASSERT_TRUE(second.waitForExit(30000));
    EXPECT_TRUE(disc.ScannerRecorded(model));
    Sleep(1000);
    EXPECT_EQ(InstallersRunning(disc), 1);
    first.kill();
}

TEST_F(Installer, TheLogIsWrittenAsItHappensAndTellsWhatStartUpSettledOn) {
    FixtureDisc disc("log-start-up");
    InstallerTempFolder temp;
    const std::vector<std::string> models = disc.Models();
    disc.ConnectScanner(models[0]);
    disc.ConnectScanner(models[2]);
    ChildProcess installer;
    ASSERT_TRUE(disc.StartInstaller(installer));
    HWND choice = WaitForModelChoice(installer.id());
    ASSERT_NE(choice, nullptr);
    // Before any menu: what start-up did is there already, under the run's first line.
    const std::string early = temp.LogText();
    const std::string first = "[" + std::to_string(installer.id()) + "] install.exe 1.1.0, process " +
                              std::to_string(installer.id()) + ", Windows ";
    EXPECT_EQ(early.find(first), 24u) << early;
    for (const char* part :
         {" (platform code 20006), ", "elevated, ANSI code page 1252, user language 1033\r\n"})
        EXPECT_NE(early.find(part), std::string::npos) << part << "\n" << early;
    EXPECT_NE(early.find("models: the device key exists for " + models[0] + ", " + models[2]),
              std::string::npos)
        << early;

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
    // The exit question, as every box: its text when shown, then the answer.
    const std::string question =
        "box \"" + MainMenuTitle(disc, models[2]) + "\": \"Do you want to quit the setup?\"";
    EXPECT_NE(final.find(question + " shown\r\n"), std::string::npos) << final;
    EXPECT_NE(final.find(question + ": OK\r\n"), std::string::npos) << final;
    size_t lines = 0;
    for (size_t begin = 0, end; (end = final.find("\r\n", begin)) != std::string::npos;
         begin = end + 2, ++lines)
        EXPECT_TRUE(IsTimestamped(final.substr(begin, end - begin))) << final.substr(begin, end - begin);
    EXPECT_GE(lines, 6u);
}

TEST_F(Installer, ALogThatCannotBeWrittenDoesNotStopTheInstaller) {
    FixtureDisc disc("log-unwritable");
    InstallerTempFolder temp;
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
    InstallerTempFolder temp;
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

// The language the installer settles on when the user's is not to be had, and why, in the log.
TEST_F(Installer, TheLogSaysWhyTheLanguageFellBackToTheDefault) {
    const struct {
        const char* name;
        bool removeFromApIni; // else its Language.Dll goes
        const char* why;
    } cases[] = {
        {"log-language-unlisted", true, "(AP.INI [LANGUAGE] has no 1033, its DEFAULT is 1031)"},
        {"log-language-no-library", false,
         "(the Language.Dll of 1033 did not load or lacks the dialogs, AP.INI [LANGUAGE] DEFAULT is 1031)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDisc disc(c.name);
        InstallerTempFolder temp;
        const std::string model = disc.Models().front();
        disc.SetApIni(model, "LANGUAGE", "DEFAULT", "1031");
        if (c.removeFromApIni)
            disc.SetApIni(model, "LANGUAGE", "1033", nullptr);
        else
            disc.RemoveFile(disc.ModelFolder(model) + "\\English\\Language.Dll");
        disc.ConnectScanner(model);
        ChildProcess installer;
        ASSERT_TRUE(disc.StartInstaller(installer));
        WindowQuery query;
        query.title = MainMenuTitle(disc, model, "1031");
        query.processId = installer.id();
        ASSERT_NE(waitForTopLevelWindow(query, 20000), nullptr);
        EXPECT_TRUE(waitUntil([&] { return temp.LogText().find(c.why) != std::string::npos; }, 5000))
            << temp.LogText();
        EXPECT_NE(temp.LogText().find("\\German\\Language.Dll; texts from "), std::string::npos)
            << temp.LogText();
        installer.kill();
    }
}
