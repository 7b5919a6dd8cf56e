#include "install/app/RunSequence.h"

#include "install/app/Globals.h"
#include "install/app/InstallApp.h"
#include "install/config/CaptionText.h"
#include "install/config/CommaParts.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/LanguageCodes.h"
#include "install/config/MultiByteText.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/detect/NoScanner.h"
#include "install/detect/PlatformCode.h"
#include "install/detect/ShellOpen.h"
#include "install/res/ResourceIds.h"
#include "install/screens/InstallDlg.h"

namespace {

// A "scanner not found" box of an earlier start that is still open would confuse the user.
void CloseLeftOverNotFoundBox() {
    const std::string text = ModelStore.Value("SCANNER NOT FOUND", LanguageCode);
    const std::string caption = CaptionText(TextBeforeFirstComma(text, AnsiLeadBytes()), AnsiLeadBytes());
    if (caption.empty())
        return;
    if (HWND box = FindWindowA(nullptr, caption.c_str()))
        SendMessageA(box, WM_CLOSE, 0, 0);
}

// The disc's start program, run once before the first main menu when the model came from the
// command line.
void RunStartProgram() {
    const std::string start = LanguageStore.Value("SYSTEM", "START");
    if (start.empty())
        return;
    if (HANDLE process = ShellOpen(ProgramFolder + start + "\\")) {
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
    }
}

// Shows one main menu and pumps the thread's messages until it sets MenuResult. WM_QUIT does not
// end the loop, and there is no dialog navigation between the controls.
void RunMainMenu() {
    InstallPath = ModelStore.Value("INSTALL", "PATH");
    ExpandInstallPath(InstallPath);
    if (!AppIcon) {
        const std::string icon = DataFolder + "install.ico";
        AppIcon = static_cast<HICON>(
            LoadImageA(nullptr, icon.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    }

    auto* menu = new CInstallDlg(nullptr);
    theApp.m_pMainWnd = menu;
    if (menu->Create(IDD_MAIN_MENU, nullptr)) {
        menu->ShowWindow(SW_SHOW);
        SetForegroundWindow(menu->m_hWnd);
        BringWindowToTop(menu->m_hWnd);
        MSG msg;
        while (MenuResult == 0 && GetMessageA(&msg, nullptr, 0, 0) != -1) {
            if (MenuResult != 0)
                break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    } else {
        MenuResult = 1; // no main menu template: nothing the user could do
    }
    menu->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    delete menu;
}

// Records the scanner's device key of the model configured last, so it is found on the next start.
void RecordDevice() {
    std::string record = ApStore.Value("DEVICE", "INSTALL");
    ExpandMacros(record);
    CheckInstallKey(record, false, kInstallKeyCreate);
}

// 0: go on with SelectedModelIndex; 1: stop at once; other: the dialog was closed without a choice.
INT_PTR ChooseModel() {
    if (FoundModels.size() < 2)
        return ModelDlg::kGoOn;
    ModelDlg dialog(FoundModels.size() == 2 ? IDD_MODEL_RADIO : IDD_MODEL_LIST);
    return dialog.DoModal();
}

} // namespace

int RunSequence(const std::string& commandLine, LanguageLibraryState& language) {
    PlatformCode = QueryPlatformCode();
    const int probedLanguage = ProbeLanguage();

    ModelStore.Clear();
    ModelStore.Load(ProgramFolder + "Model.ini");
    FoundModels.clear();

    // Only an exact key names a model (the store's keys are upper case). The lookup adds the command
    // line to the model table when it is none of its keys, and the detection counts that entry: a
    // disc of two models is no small table, since CurrentModel is then not the one model there is.
    // The empty key (an empty command line, or a line without "=") never names a model.
    const std::string& namedFolder = ModelStore.Value("MODEL", commandLine);
    const bool modelFromCommandLine = IsModelEntry(commandLine, namedFolder);

    CloseLeftOverNotFoundBox();

    if (modelFromCommandLine)
        UseCommandLineModel(UpperCase(commandLine, AnsiLeadBytes()), probedLanguage, language);
    else
        DetectModels(commandLine, probedLanguage, language);

    if (FoundModels.empty()) {
        HandleNoScanner(language);
    } else {
        const INT_PTR choice = ChooseModel();
        if (choice == ModelDlg::kGoOn) {
            DataFolder = ProgramFolder + ModelStore.Value("MODEL", FoundModels[SelectedModelIndex]) + "\\";
            LoadConfiguration(true, language);
            if (modelFromCommandLine)
                RunStartProgram();
            do {
                RunMainMenu();
                LoadConfiguration(true, language);
            } while (MenuResult == 240);
        }
        if (choice != ModelDlg::kStop)
            RecordDevice();
    }

    if (AppIcon) {
        DestroyIcon(AppIcon);
        AppIcon = nullptr;
    }
    return 0;
}
