#include "install/screens/InstallRunner.h"

#include "framework/LateBound.h"
#include "install/app/Globals.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/LeadBytes.h"
#include "install/config/Macros.h"
#include "install/config/Stores.h"
#include "install/controls/ControlRepaint.h"
#include "install/detect/ShellOpen.h"
#include "install/screens/CompleteDlg.h"
#include "install/screens/DispatchingWaits.h"
#include "install/screens/InstallCounts.h"
#include "install/screens/ScreenWindows.h"
#include "install/screens/SetupRecord.h"
#include "install/screens/StandardDlg.h"

#include <vector>

namespace {

// What a mode 0 setup is given after its completion message: its further messages are dropped.
constexpr DWORD kDrainMilliseconds = 600;

// How a record's setup program was run and how its wait ended.
enum class SetupEnd {
    NotRun,             // cancelled disc prompt, broken prompt text, or a mode that starts nothing
    StartFailed,        // the shell could not start it
    CompletionMessage,  // mode 0: the registered message was taken from the queue
    ClearedElsewhere,   // mode 0: sent to the screen with (1, 0), or the main menu's exit or end
    ProcessEnded,       // mode 1
    NoProcessToWaitFor, // mode 1: the shell handed the file to a program already running
};

int Message(HWND owner, const std::string& text, UINT type) {
    return MessageBoxA(owner, text.c_str(), LanguageStore.Value("SYSTEM", "TITLE").c_str(), type);
}

// Starts the setup as the record's run mode says and waits for its end, serving every message.
SetupEnd RunSetup(const std::string& file, const std::string& parameters, int mode) {
    if (mode == kRunUntilMessage) {
        const auto launched = reinterpret_cast<INT_PTR>(
            late::ShellExecuteA(nullptr, "open", file.c_str(), parameters.c_str(), nullptr, SW_SHOW));
        if (launched <= 32)
            return SetupEnd::StartFailed; // as the shell's own start, not reported
        const FlagClearedBy by = DispatchUntilCleared(SetupRunning, InstallationMessage);
        DiscardMessagesFor(kDrainMilliseconds);
        return by == FlagClearedBy::TakenMessage ? SetupEnd::CompletionMessage : SetupEnd::ClearedElsewhere;
    }
    if (mode == kRunUntilProcessEnds) {
        HANDLE process = nullptr;
        if (!ShellOpen(file, parameters, process)) {
            MessageBoxA(nullptr, "Execute can't run", "ERROR", MB_OK);
            return SetupEnd::StartFailed;
        }
        if (!process)
            return SetupEnd::NoProcessToWaitFor;
        DispatchUntilProcessEnds(process);
        CloseHandle(process);
        return SetupEnd::ProcessEnded;
    }
    return SetupEnd::NotRun;
}

// Asks for the record's disc when it differs from the current one; false when the record is not
// to run (prompt cancelled, or a prompt text without its "%1").
bool HaveTheRightDisc(HWND screen, std::string& disc, const std::string& record) {
    const DiscPrompt prompt =
        PrepareDiscPrompt(disc, record, LanguageStore.Value("SOFTWARE", "CHANGCD"), AnsiLeadBytes());
    if (prompt.promptTextBroken) {
        MessageBoxA(screen, "[SOFTWARE] ChangCD error", "Error", MB_ICONERROR);
        return false;
    }
    return !prompt.ask || Message(screen, prompt.text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void MakeInstalledRow(HWND screen, IButton& row) {
    row.m_styles[0].colour = row.m_styles[3].colour;
    row.m_checkImage = 0;
    RefreshControlArea(screen, row.m_hWnd);
    row.m_value = 0;
}

void BringBack(HWND screen) {
    EnableWindow(screen, TRUE);
    ShowWindow(screen, SW_SHOWNORMAL);
    SetWindowPos(screen, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(screen);
    SetWindowPos(screen, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

std::vector<RowLook> RowLooks(const CStandardDlg& screen) {
    std::vector<RowLook> looks;
    for (const auto& [index, row] : screen.m_rows)
        looks.push_back({row->m_checkImage, CStandardDlg::LooksInstalled(*row)});
    return looks;
}

void ShowClosingMessage(HWND screen, const std::string& type, ClosingMessage message) {
    switch (message) {
    case ClosingMessage::AllInstalled:
        Message(screen, LanguageStore.Value(type, "ALL INSTALLED"), MB_ICONEXCLAMATION);
        break;
    case ClosingMessage::NothingChosen:
        Message(screen, LanguageStore.Value(type, "MESSAGE B"), MB_ICONERROR);
        break;
    case ClosingMessage::OthersInstalledNothingChosen:
        Message(screen, LanguageStore.Value(type, "MESSAGE C"), MB_ICONERROR);
        break;
    case ClosingMessage::None:
        break;
    }
}

} // namespace

int RunRecord(CStandardDlg& screen, IButton& row, std::string& disc, int device) {
    const HWND window = screen.m_hWnd;
    std::string record = row.m_tag;
    std::string file = ExpandMacros(record);
    std::string parameters = SetupParameters(record, AnsiLeadBytes());
    TrimBlanks(file);
    TrimBlanks(parameters);
    file = ProgramFolder + file;

    const bool run = HaveTheRightDisc(window, disc, record);

    SetupRunning = 1;
    ShowWindow(window, SW_SHOWMINIMIZED);
    EnableWindow(window, FALSE);
    if (run)
        RunSetup(file, parameters, RunModeOf(record, AnsiLeadBytes()));
    if (!IsWindow(window))
        return 0; // the screen went with the main menu while its setup ran

    int result = 0;
    if (CheckInstallKey(record, device != 0, kInstallKeyTest) == kInstallKeyPresent) {
        result = RestartFlagSet(record, AnsiLeadBytes()) ? 1 : 0;
        MakeInstalledRow(window, row);
    }
    BringBack(window);
    return result;
}

void RunInstallation(CStandardDlg& screen) {
    const HWND window = screen.m_hWnd;
    const std::string type = screen.m_typeSection;
    SetupRunning = 0;
    if (screen.m_freeSpace <= screen.m_neededSpace) {
        Message(window, LanguageStore.Value(type, "DISKNOTENOUGH"), MB_ICONERROR);
        screen.OnDiskSpace();
        return;
    }

    const RowCounts counts = CountRows(RowLooks(screen));
    bool restartWanted = false;
    std::string disc = "&1";
    for (const auto& [index, row] : screen.m_rows) {
        if (!CStandardDlg::IsChosen(*row))
            continue;
        restartWanted |= RunRecord(screen, *row, disc, 0) == 1;
        if (!IsWindow(window))
            return;
    }

    if (screen.m_deviceRow && screen.m_deviceRow->m_value != 0) {
        const bool ask = AskBeforeDriverAlone(CStandardDlg::ApplicationListsExist(), counts);
        if ((!ask || Message(window, LanguageStore.Value(type, "MESSAGE A"),
                             MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) &&
            !ApStore.Value("DEVICE", "INSTALL").empty()) {
            restartWanted |= RunRecord(screen, *screen.m_deviceRow, disc, 1) == 1;
            if (!IsWindow(window))
                return;
        }
    } else {
        ShowClosingMessage(window, type, ClosingMessageFor(counts));
    }

    // The restart is Windows' to carry out; whatever the user chose, the screen stays as it is.
    if (restartWanted)
        CCompleteDlg().DoModal();
    screen.OnDiskSpace();
}
