#include "install/screens/InstallRunner.h"

#include "framework/WinApp.h"
#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/app/LoggedMessageBox.h"
#include "install/app/LogEvents.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/LeadBytes.h"
#include "install/config/Macros.h"
#include "install/config/Stores.h"
#include "install/controls/ControlRepaint.h"
#include "install/detect/ShellOpen.h"
#include "install/screens/ApplicationRows.h"
#include "install/screens/CompleteDlg.h"
#include "install/screens/CompletionMessageFilter.h"
#include "install/screens/DispatchingWaits.h"
#include "install/screens/InstallCounts.h"
#include "install/screens/InstalledRows.h"
#include "install/screens/ScreenWindows.h"
#include "install/screens/SetupRecord.h"
#include "install/screens/StandardDlg.h"

#include <vector>

namespace {

// What a mode 0 setup is given after its completion message: its further messages are dropped.
constexpr DWORD kDrainMilliseconds = 600;
// How long a mode 0 wait goes on for the completion message once the setup's processes have all
// ended: a setup may post it just before it ends.
constexpr DWORD kCompletionGraceMilliseconds = 2000;
// How long an unattended run waits for the completion message of a mode 0 setup that the shell
// handed to a program already running: there is no process whose end would say it is over.
constexpr DWORD kHandedOverLimitMilliseconds = 15 * 60 * 1000;

// How a record's setup program was run and how its wait ended.
enum class SetupEnd {
    NotRun,             // cancelled disc prompt, broken prompt text, or a mode that starts nothing
    StartFailed,        // the shell could not start it
    CompletionMessage,  // mode 0: the registered message was taken from the queue
    ClearedElsewhere,   // mode 0: sent to the screen with (1, 0), or the main menu's exit or end
    EndedUntold,        // mode 0: its processes ended and no completion message came
    NoProcessToFollow,  // mode 0: the shell handed it to a running program; waited for the message
    HandedOverUntold,   // mode 0, unattended: handed to a running program, and no message in the limit
    ProcessEnded,       // mode 1
    NoProcessToWaitFor, // mode 1: the shell handed the file to a program already running
};

int Message(HWND owner, const std::string& text, UINT type) {
    return ShowMessageBox(owner, text, LanguageStore.Value("SYSTEM", "TITLE"), type);
}

// What the log says of a setup's end; code: the process's exit code, or the shell's error.
std::string EndText(SetupEnd end, DWORD code) {
    switch (end) {
    case SetupEnd::NotRun:
        return "not started";
    case SetupEnd::StartFailed:
        return "the shell could not start it: " + ErrorWithText(code);
    case SetupEnd::CompletionMessage:
        return "its completion message came";
    case SetupEnd::ClearedElsewhere:
        return "the wait was ended from outside (the completion message sent to the screen, or the "
               "installer's exit)";
    case SetupEnd::EndedUntold:
        return "its process and every process it started ended without its completion message";
    case SetupEnd::NoProcessToFollow:
        return "the shell handed it to a running program; the wait for its completion message was "
               "ended from outside";
    case SetupEnd::HandedOverUntold:
        return "no completion message came within " + std::to_string(kHandedOverLimitMilliseconds / 60000) +
               " minutes of the program it was handed to; given up, counted as not installed";
    case SetupEnd::ProcessEnded:
        return "its process ended with exit code " + std::to_string(code);
    case SetupEnd::NoProcessToWaitFor:
        return "the shell handed it to a running program; nothing to wait for";
    }
    return std::string();
}

// Starts the setup as the record's run mode says and waits for its end, serving every message;
// code is the process's exit code when it ended, the shell's error when it could not start. An
// unattended run also keeps the shell from reporting a failed start in a box of its own.
SetupEnd RunSetup(const std::string& name, const std::string& file, const std::string& parameters, int mode,
                  RunAnswers answers, DWORD& code) {
    if (mode == kRunUntilMessage) {
        // The process is held so that a setup that never sends its message does not hold the runner.
        HANDLE process = nullptr;
        if (!ShellOpen(file, parameters, process, SEE_MASK_FLAG_NO_UI)) {
            code = GetLastError(); // as the shell's own start, not reported to the user
            return SetupEnd::StartFailed;
        }
        // Handed to a running program: nothing ends the wait but the message, so it is said at once,
        // and nobody would end an unattended run's wait.
        DWORD limit = INFINITE;
        if (!process) {
            if (answers == RunAnswers::Unattended)
                limit = kHandedOverLimitMilliseconds;
            LogEvent("run " + name +
                     ": the shell handed it to a running program; waiting for its completion message" +
                     (limit == INFINITE ? std::string()
                                        : " for at most " + std::to_string(limit / 60000) + " minutes"));
        }
        const FlagClearedBy by = DispatchUntilCleared(SetupRunning, InstallationMessage, process,
                                                      kCompletionGraceMilliseconds, limit);
        if (process)
            CloseHandle(process);
        DiscardMessagesFor(kDrainMilliseconds);
        switch (by) {
        case FlagClearedBy::TakenMessage:
            return SetupEnd::CompletionMessage;
        case FlagClearedBy::ProcessesEnded:
            return SetupEnd::EndedUntold;
        case FlagClearedBy::LimitReached:
            return SetupEnd::HandedOverUntold;
        case FlagClearedBy::Elsewhere:
            break;
        }
        return process ? SetupEnd::ClearedElsewhere : SetupEnd::NoProcessToFollow;
    }
    if (mode == kRunUntilProcessEnds) {
        HANDLE process = nullptr;
        if (!ShellOpen(file, parameters, process,
                       answers == RunAnswers::Unattended ? SEE_MASK_FLAG_NO_UI : 0)) {
            code = GetLastError();
            ShowMessageBox(nullptr, "Execute can't run", "ERROR", MB_OK);
            return SetupEnd::StartFailed;
        }
        if (!process)
            return SetupEnd::NoProcessToWaitFor;
        DispatchUntilProcessEnds(process);
        GetExitCodeProcess(process, &code);
        CloseHandle(process);
        return SetupEnd::ProcessEnded;
    }
    return SetupEnd::NotRun;
}

// Asks for the record's disc when it differs from the current one; false when the record is not
// to run (prompt cancelled, or a prompt text without its "%1"). Nobody answers an unattended run:
// the record runs when its setup program is there (a copy of both discs, say), else it is skipped.
bool HaveTheRightDisc(HWND screen, std::string& disc, const SetupCommand& command, RunAnswers answers) {
    const DiscPrompt prompt = PrepareDiscPrompt(disc, command.record,
                                                LanguageStore.Value("SOFTWARE", "CHANGCD"), AnsiLeadBytes());
    if (prompt.promptTextBroken) {
        LogEvent("disc prompt: Language.ini [SOFTWARE] CHANGCD has no \"%1\"; the record is not run");
        ShowMessageBox(screen, "[SOFTWARE] ChangCD error", "Error", MB_ICONERROR);
        return false;
    }
    if (!prompt.ask)
        return true;
    if (answers == RunAnswers::Unattended) {
        const bool there = GetFileAttributesA(command.file.c_str()) != INVALID_FILE_ATTRIBUTES;
        LogEvent("disc prompt \"" + prompt.text + "\" not shown (unattended run): " +
                 (there ? "the setup program is there, the record runs"
                        : "the setup program " + command.file + " is not there, the record is skipped"));
        return there;
    }
    const bool ok = Message(screen, prompt.text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    LogEvent("disc prompt \"" + prompt.text + "\": " + (ok ? "OK" : "Cancel, the record is not run"));
    return ok;
}

void MakeInstalledRow(HWND screen, IButton& row) {
    LookInstalled(row);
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
        LogEvent("install: every application is installed already (ALL INSTALLED)");
        Message(screen, LanguageStore.Value(type, "ALL INSTALLED"), MB_ICONEXCLAMATION);
        break;
    case ClosingMessage::NothingChosen:
        LogEvent("install: nothing is chosen (MESSAGE B)");
        Message(screen, LanguageStore.Value(type, "MESSAGE B"), MB_ICONERROR);
        break;
    case ClosingMessage::OthersInstalledNothingChosen:
        LogEvent("install: the other applications are installed, nothing is chosen (MESSAGE C)");
        Message(screen, LanguageStore.Value(type, "MESSAGE C"), MB_ICONERROR);
        break;
    case ClosingMessage::None:
        break;
    }
}

// A confirmed exit of the main menu: nothing more is started or asked.
bool InstallerEnding() {
    return MenuResult != 0;
}

} // namespace

SetupCommand ReadSetupCommand(const std::string& storedRecord, const std::string& quietForm) {
    SetupCommand command;
    command.record = storedRecord;
    command.file = ExpandMacros(command.record);
    command.parameters = SetupParameters(command.record, AnsiLeadBytes());
    TrimBlanks(command.file);
    TrimBlanks(command.parameters);
    command.file = ProgramFolder + command.file;
    std::string quiet = quietForm;
    TrimBlanks(quiet);
    if (!quiet.empty())
        command.parameters += (command.parameters.empty() ? "" : " ") + quiet;
    return command;
}

std::string QuietFormOf(const CStandardDlg& screen, int index) {
    const std::string* quiet = nullptr;
    if (index < 0) {
        quiet = ApStore.Find("DEVICE", "QUIET");
    } else {
        const std::vector<std::string> names =
            ApplicationNames(LanguageStore.Value(screen.m_typeSection, "OPTION"), AnsiLeadBytes());
        if (index < static_cast<int>(names.size()))
            quiet = ApStore.Find("APPLICATION", names[index] + " QUIET");
    }
    return quiet ? *quiet : std::string();
}

RecordOutcome RunRecord(CStandardDlg& screen, IButton& row, std::string& disc, int device, RunAnswers answers,
                        const std::string& quietForm) {
    const HWND window = screen.m_hWnd;
    // The screen, and its rows, may go while the setup runs: what is needed afterwards is copied.
    const std::string name = row.m_text;
    const RecordFault fault = CheckRecord(row.m_tag, AnsiLeadBytes());
    if (fault != RecordFault::None) {
        const std::string message =
            screen.RecordPlace(row) + " cannot be run: its record in ap.ini " + RecordFaultText(fault);
        LogEvent("run " + name + ": " + message);
        ShowMessageBox(window, message, AfxGetAppName(), MB_OK);
        return {};
    }
    const SetupCommand command = ReadSetupCommand(row.m_tag, quietForm);
    const std::string& record = command.record;
    // The unattended run's screen is never shown, not even minimised.
    const bool shown = answers == RunAnswers::User;

    const bool run = HaveTheRightDisc(window, disc, command, answers) && !InstallerEnding();

    SetupRunning = 1;
    if (shown) {
        ShowWindow(window, SW_SHOWMINIMIZED);
        EnableWindow(window, FALSE);
    }
    SetupEnd end = SetupEnd::NotRun;
    if (run) {
        const int mode = RunModeOf(record, AnsiLeadBytes());
        LogEvent(RunStartEvent(name, command.file, command.parameters, mode));
        if (mode == kRunUntilMessage)
            LogEvent("run " + name + ": its completion message is " +
                     LetThroughMessageFilter(window, InstallationMessage));
        DWORD code = 0;
        end = RunSetup(name, command.file, command.parameters, mode, answers, code);
        LogEvent("run " + name + ": " + EndText(end, code));
    }
    if (!IsWindow(window) || InstallerEnding())
        return {}; // the screens went while the setup ran, or the installer is ending

    RecordOutcome outcome;
    // A setup given up on may still be at work: its record is not installed yet.
    if (end != SetupEnd::HandedOverUntold && RecordShowsInstalled(name, record, device != 0)) {
        outcome.installed = true;
        outcome.restart = RestartFlagSet(record, AnsiLeadBytes());
        MakeInstalledRow(window, row);
    }
    if (shown)
        BringBack(window);
    return outcome;
}

RunReport RunInstallation(CStandardDlg& screen, RunAnswers answers) {
    const HWND window = screen.m_hWnd;
    const std::string type = screen.m_typeSection;
    RunReport report;
    SetupRunning = 0;
    report.spaceText = std::to_string(static_cast<long long>(screen.m_freeSpace)) + " MB free, " +
                       std::to_string(static_cast<long long>(screen.m_neededSpace)) + " MB needed in " +
                       InstallPath;
    LogEvent("install [" + type + "]: " + report.spaceText);
    if (screen.m_freeSpace <= screen.m_neededSpace) {
        LogEvent("install: not enough free space; nothing is run");
        report.notEnoughSpace = true;
        Message(window, LanguageStore.Value(type, "DISKNOTENOUGH"), MB_ICONERROR);
        screen.OnDiskSpace();
        return report;
    }

    const RowCounts counts = CountRows(RowLooks(screen));
    std::string disc = "&1";
    // index: of the application row, -1 for the device row.
    auto runRecord = [&](IButton& row, int index) {
        const std::string quiet =
            answers == RunAnswers::Unattended ? QuietFormOf(screen, index) : std::string();
        const RecordOutcome outcome = RunRecord(screen, row, disc, index < 0 ? 1 : 0, answers, quiet);
        ++report.recordsRun;
        report.recordsFailed += outcome.installed ? 0 : 1;
        report.restartWanted |= outcome.restart;
    };
    for (const auto& [index, row] : screen.m_rows) {
        if (!CStandardDlg::WillInstall(*row))
            continue;
        runRecord(*row, index);
        if (!IsWindow(window) || InstallerEnding())
            return report;
    }

    if (screen.m_deviceRow && screen.m_deviceRow->m_value != 0) {
        const bool ask = AskBeforeDriverAlone(CStandardDlg::ApplicationListsExist(), counts);
        if ((!ask || Message(window, LanguageStore.Value(type, "MESSAGE A"),
                             MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) &&
            !ApStore.Value("DEVICE", "INSTALL").empty()) {
            runRecord(*screen.m_deviceRow, -1);
            if (!IsWindow(window) || InstallerEnding())
                return report;
        }
    } else {
        const bool listNamesApplications =
            !ApplicationNames(LanguageStore.Value(type, "OPTION"), AnsiLeadBytes()).empty();
        ShowClosingMessage(window, type, ClosingMessageFor(counts, listNamesApplications));
    }

    // The restart is Windows' to carry out; whatever the user chose, the screen stays as it is. An
    // unattended run leaves it to its switches.
    if (report.restartWanted && answers == RunAnswers::User) {
        const INT_PTR answer = CCompleteDlg().DoModal();
        LogEvent(std::string("completion screen: ") + (answer == 240 ? "restart now"
                                                       : answer == 0 ? "restart later"
                                                                     : "closed without a choice"));
    }
    screen.OnDiskSpace();
    return report;
}
