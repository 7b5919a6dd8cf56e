// The preview of a disc, in three commands that ./run.sh preview runs:
//   screen-tour languages DISC            the disc's language codes, each with its Unix locale
//   screen-tour tour DISC OUT CODE        every model in that language: the installer started with the
//                                         model on its command line, every screen the main menu leads
//                                         to saved as OUT\<model>-<code>-<screen>.png (with -<dpi>dpi
//                                         at another display scale than 96 DPI), listed in
//                                         OUT\shots.txt. Run it under the language's locale: the
//                                         installer takes the user language and code page from it;
//                                         and in a wineserver started at the display scale to draw.
//   screen-tour sheet OUT TITLE           the contact sheet OUT\index.html of every listed shot;
//                                         prints what was found on the screens, exit status 1 then
// A message box that a screen shows on the way is saved too, then answered with OK. Each screen
// saved is examined by the screen probe for texts that do not fit or cannot be read.
#include "install/config/DecimalText.h"
#include "install/config/IniStore.h"
#include "install/config/InstallKeyPath.h"
#include "install/config/LanguageCodes.h"
#include "install/config/Macros.h"
#include "install/res/ResourceIds.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/Clicks.h"
#include "testsupport/CommandLine.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/Screenshot.h"
#include "testsupport/WindowSearch.h"
#include "tools/screentour/ContactSheet.h"
#include "tools/screentour/LanguageLocale.h"
#include "tools/screentour/ScreenFindings.h"
#include "tools/screentour/ScreenProbeClient.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

constexpr unsigned kScreenTimeoutMs = 20000;
// Setup programs of a whole list run one after the other.
constexpr unsigned kInstallTimeoutMs = 120000;

// A part of a file name: letters and digits, the rest as "-".
std::string Slug(const std::string& name) {
    std::string slug;
    for (unsigned char c : name)
        slug += c < 0x80 && isalnum(c) ? static_cast<char>(tolower(c)) : '-';
    return slug;
}

class Tour {
  public:
    Tour(ScreenProbeClient& probe, std::string output, std::string model, DWORD processId, int dpi)
        : m_probe(probe), m_output(std::move(output)), m_model(std::move(model)), m_processId(processId),
          m_dpi(dpi) {}

    void SetLanguage(const std::string& code, const std::string& folderName) {
        m_code = code;
        m_language = code + " " + folderName;
    }

    // The visible window of the installer that holds the control, besides except; a message box that
    // shows meanwhile is saved and answered.
    HWND WaitForScreen(int controlId, const std::string& screen, HWND except = nullptr,
                       unsigned timeoutMs = kScreenTimeoutMs) {
        HWND found = nullptr;
        waitUntil(
            [&] {
                WindowQuery boxes;
                boxes.processId = m_processId;
                if (HWND box = findMessageBox(boxes)) {
                    Shoot(box, screen + ": message");
                    pressMessageBoxButton(box, IDOK);
                }
                WindowQuery query;
                query.processId = m_processId;
                for (HWND window : findTopLevelWindows(query))
                    if (window != except && findControl(window, controlId)) {
                        found = window;
                        return true;
                    }
                return false;
            },
            timeoutMs);
        if (!found)
            std::fprintf(stderr, "screen-tour: %s %s: %s did not show\n", m_model.c_str(), m_code.c_str(),
                         screen.c_str());
        return found;
    }

    void Shoot(HWND window, const std::string& screen) {
        // The window has handled what was sent before, and painted.
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
        Sleep(300);
        const std::string file = Slug(m_model) + "-" + m_code + "-" + Slug(screen) +
                                 (m_dpi != kDefaultDpi ? "-" + std::to_string(m_dpi) + "dpi" : "") + ".png";
        if (!saveWindowPng(window, m_output + "\\" + file))
            return;
        const std::optional<ScreenFacts> facts = m_probe.Read(window);
        m_shots.push_back({m_model, screen, m_language, file,
                           facts ? FindScreenProblems(*facts)
                                 : std::vector<std::string>{"the screen probe could not examine it"},
                           m_dpi});
    }

    // Presses the control of the window and returns the screen it opens.
    HWND Open(HWND window, int button, int screenControl, const std::string& screen) {
        pressButton(findControl(window, button));
        return WaitForScreen(screenControl, screen, window);
    }

    // Every screen the main menu leads to, back at the menu afterwards.
    void WalkFromMenu(HWND menu) {
        Shoot(menu, "Main menu");
        WalkSoftware(menu);
        if (HWND documents = Open(menu, IDC_MAIN_DOCUMENTS, IDC_DOC_HEADER, "Documents")) {
            Shoot(documents, "Documents");
            pressButton(findControl(documents, IDC_DOC_BACK));
            WaitForScreen(IDC_MAIN_TEXT, "Main menu", documents);
        }
    }

    const std::vector<PreviewShot>& Shots() const { return m_shots; }

  private:
    void WalkSoftware(HWND menu) {
        pressButton(findControl(menu, IDC_MAIN_INSTALL_SOFTWARE));
        HWND screen = nullptr;
        waitUntil(
            [&] {
                WindowQuery query;
                query.processId = m_processId;
                for (HWND window : findTopLevelWindows(query))
                    if (findControl(window, IDC_TYPE_INTRODUCTION) ||
                        findControl(window, IDC_SELECT_INTRODUCTION))
                        screen = window;
                return screen != nullptr || findMessageBox(query) != nullptr;
            },
            kScreenTimeoutMs);
        if (!screen)
            screen = WaitForScreen(IDC_SELECT_INTRODUCTION, "Application selection", menu);
        if (!screen)
            return;
        if (!findControl(screen, IDC_TYPE_INTRODUCTION)) {
            ShootSelection(screen, "Application selection", true);
        } else {
            Shoot(screen, "Install type");
            const struct {
                int button;
                const char* name;
            } choices[] = {{IDC_TYPE_STANDARD, "Standard selection"},
                           {IDC_TYPE_CUSTOM, "Custom selection"},
                           {IDC_TYPE_COMPACT, "Compact selection"}};
            int last = 0; // the last choice the screen offers
            for (const auto& choice : choices)
                if (findControl(screen, choice.button))
                    last = choice.button;
            for (const auto& choice : choices) {
                if (!findControl(screen, choice.button))
                    continue;
                if (HWND selection = Open(screen, choice.button, IDC_SELECT_INTRODUCTION, choice.name))
                    ShootSelection(selection, choice.name, choice.button == last);
                WaitForScreen(IDC_TYPE_INTRODUCTION, "Install type");
            }
            pressButton(findControl(screen, IDC_TYPE_BACK));
        }
        WaitForScreen(IDC_MAIN_TEXT, "Main menu", screen);
    }

    // Installs what the selection screen offers (the last, shortest list, with the driver), so that
    // the completion screen shows when a record asks for a restart; it is left with "later". Without
    // one, the run is over once the screen is back for good (between two records it is back for a
    // moment only).
    void InstallForTheCompletionScreen(HWND selection) {
        pressButton(findControl(selection, IDC_SELECT_INSTALL));
        HWND completion = nullptr;
        DWORD backSince = 0;
        waitUntil(
            [&] {
                WindowQuery query;
                query.processId = m_processId;
                if (HWND box = findMessageBox(query)) {
                    Shoot(box, "Installation: message");
                    pressMessageBoxButton(box, IDOK);
                }
                for (HWND window : findTopLevelWindows(query))
                    if (window != selection && findControl(window, IDC_COMPLETE_RESTART_LATER))
                        completion = window;
                const bool back = IsWindowEnabled(selection) && !IsIconic(selection);
                backSince = back ? (backSince ? backSince : GetTickCount()) : 0;
                return completion != nullptr || (backSince && GetTickCount() - backSince >= 1500);
            },
            kInstallTimeoutMs);
        if (!completion)
            return;
        Shoot(completion, "Completion");
        pressButton(findControl(completion, IDC_COMPLETE_RESTART_LATER));
        pressButton(findControl(completion, IDC_COMPLETE_OK));
        waitUntil([&] { return !IsWindow(completion) && IsWindowEnabled(selection) && !IsIconic(selection); },
                  kInstallTimeoutMs);
    }

    // The screen as the user first sees it; then, for the last one, its installation; back.
    void ShootSelection(HWND selection, const std::string& name, bool install) {
        Shoot(selection, name);
        if (install)
            InstallForTheCompletionScreen(selection);
        pressButton(findControl(selection, IDC_SELECT_BACK));
        waitUntil([&] { return !IsWindowVisible(selection); }, kScreenTimeoutMs);
    }

    ScreenProbeClient& m_probe;
    std::string m_output, m_model;
    DWORD m_processId;
    int m_dpi;
    std::string m_code, m_language;
    std::vector<PreviewShot> m_shots;
};

// The registry keys of the models' install records: the drivers', or every one of them.
std::vector<InstallKeyPath> RecordKeys(const std::string& disc, const IniStore& models, bool driversOnly) {
    std::vector<InstallKeyPath> keys;
    for (const auto& [model, folder] : models.Sections().at("MODEL")) {
        IniStore ap;
        ap.Load(disc + folder + "\\AP.INI");
        std::vector<std::string> records = {ap.Value("DEVICE", "INSTALL")};
        if (!driversOnly)
            for (const auto& entry : ap.Section("APPLICATION"))
                records.push_back(entry.second);
        for (std::string& record : records) {
            ExpandMacros(record, MacroValues{}, ap.LeadBytes());
            if (const std::optional<InstallKeyPath> key = FindInstallKeyPath(record, ap.LeadBytes()))
                keys.push_back(*key);
        }
    }
    return keys;
}

HKEY RootOf(const InstallKeyPath& key) {
    return key.root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Nothing of the disc is installed: no key of its records exists.
void ForgetInstalledSoftware(const std::string& disc, const IniStore& models) {
    for (const InstallKeyPath& key : RecordKeys(disc, models, false))
        RegDeleteTreeA(RootOf(key), key.key.c_str());
}

// Nothing of the disc is installed, and the scanner of every model is connected (its device key
// exists): each model's screens show every row to install, and the installer started without a
// model asks which one to set up.
void ConnectEveryScannerWithNothingInstalled(const std::string& disc, const IniStore& models) {
    ForgetInstalledSoftware(disc, models);
    for (const InstallKeyPath& key : RecordKeys(disc, models, true)) {
        HKEY created = nullptr;
        if (RegCreateKeyExA(RootOf(key), key.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created,
                            nullptr) == ERROR_SUCCESS)
            RegCloseKey(created);
    }
}

// The model choice, shown before any model's texts are loaded: one per language.
std::vector<PreviewShot> TourModelChoice(ScreenProbeClient& probe, const std::string& disc,
                                         const std::string& output, const std::string& code,
                                         const std::string& folderName, int dpi) {
    IniStore models;
    models.Load(disc + "Model.ini");
    if (models.Section("MODEL").size() < 2)
        return {};
    ConnectEveryScannerWithNothingInstalled(disc, models);
    ChildProcess installer;
    if (!installer.start(commandLine({disc + "install.exe"}), disc))
        return {};
    Tour tour(probe, output, "Every model", installer.id(), dpi);
    tour.SetLanguage(code, folderName);
    if (HWND choice = tour.WaitForScreen(IDC_MODEL_GO_ON, "Model choice"))
        tour.Shoot(choice, "Model choice");
    installer.kill();
    return tour.Shots();
}

// Every model that offers the language, in the installer started for that model; afterwards
// nothing of the disc is installed.
std::vector<PreviewShot> TourLanguage(const std::string& disc, const std::string& output,
                                      const std::string& code, int dpi) {
    IniStore models;
    models.Load(disc + "Model.ini");
    ScreenProbeClient probe;
    std::vector<PreviewShot> shots;
    for (const auto& [model, folder] : models.Section("MODEL")) {
        IniStore ap;
        ap.Load(disc + folder + "\\AP.INI");
        if (!ap.HasKey("LANGUAGE", code))
            continue;
        ConnectEveryScannerWithNothingInstalled(disc, models);
        if (shots.empty())
            shots = TourModelChoice(probe, disc, output, code,
                                    LanguageFolderName(ap.Value("LANGUAGE", code), ap.LeadBytes()), dpi);
        ChildProcess installer;
        if (!installer.start(commandLine({disc + "install.exe", model}), disc)) {
            std::fprintf(stderr, "screen-tour: cannot start %sinstall.exe\n", disc.c_str());
            break;
        }
        Tour tour(probe, output, model, installer.id(), dpi);
        tour.SetLanguage(code, LanguageFolderName(ap.Value("LANGUAGE", code), ap.LeadBytes()));
        if (HWND menu = tour.WaitForScreen(IDC_MAIN_TEXT, "Main menu"))
            tour.WalkFromMenu(menu);
        installer.kill();
        std::printf("screen-tour: %s %s at %d DPI: %u screenshots\n", model.c_str(), code.c_str(), dpi,
                    static_cast<unsigned>(tour.Shots().size()));
        std::fflush(stdout);
        shots.insert(shots.end(), tour.Shots().begin(), tour.Shots().end());
    }
    ForgetInstalledSoftware(disc, models); // what the tour installed goes again
    return shots;
}

// The languages of every model, each with the locale to run it under.
void ListLanguages(const std::string& disc) {
    IniStore models;
    models.Load(disc + "Model.ini");
    std::set<std::string> codes;
    for (const auto& [model, folder] : models.Section("MODEL")) {
        IniStore ap;
        ap.Load(disc + folder + "\\AP.INI");
        for (const auto& entry : ap.Section("LANGUAGE"))
            if (entry.first != "DEFAULT")
                codes.insert(entry.first);
    }
    for (const std::string& code : codes)
        std::printf("%s %s\n", code.c_str(), LocaleOfLanguage(ReadDecimal(code)).c_str());
}

// The display scale this session gives, in dots per inch. The tour declares itself aware of it, so
// that Windows neither scales its view of the installer's windows nor its screenshots.
int DisplayDpi() {
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

std::string ReadText(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

void WriteText(const std::string& path, const std::string& text, const char* mode) {
    if (FILE* file = std::fopen(path.c_str(), mode)) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "languages" && argc == 3) {
        ListLanguages(WithBackslash(argv[2]));
        return 0;
    }
    if (command == "tour" && argc == 5) {
        const std::string disc = WithBackslash(argv[2]), output = WithBackslash(argv[3]);
        CreateDirectoryA(output.c_str(), nullptr);
        const int dpi = DisplayDpi();
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        std::string lines;
        for (const PreviewShot& shot : TourLanguage(disc, output, argv[4], dpi))
            lines += ShotLine(shot);
        WriteText(output + "shots.txt", lines, "ab");
        return lines.empty() ? 1 : 0;
    }
    if (command == "sheet" && argc == 4) {
        const std::string output = WithBackslash(argv[2]);
        const std::vector<PreviewShot> shots = ReadShotLines(ReadText(output + "shots.txt"));
        WriteText(output + "index.html", ContactSheetHtml(argv[3], shots), "wb");
        const std::string findings = FindingsText(shots);
        std::fputs(findings.c_str(), stdout);
        return findings.empty() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: screen-tour languages DISC-FOLDER\n"
                         "       screen-tour tour DISC-FOLDER OUTPUT-FOLDER LANGUAGE-CODE\n"
                         "       screen-tour sheet OUTPUT-FOLDER TITLE\n");
    return 2;
}
