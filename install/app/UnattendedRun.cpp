#include "install/app/UnattendedRun.h"

#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/config/InstallKey.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/res/ResourceIds.h"
#include "install/config/MultiByteText.h"
#include "install/screens/ApplicationRows.h"
#include "install/screens/FolderPath.h"
#include "install/screens/InstallDlg.h"
#include "install/screens/InstallRunner.h"
#include "install/screens/ScreenWindows.h"
#include "install/screens/SetupRecord.h"
#include "install/screens/StandardDlg.h"

#include <algorithm>

namespace {

const char* const kTypeSections[] = {"", "STANDARD", "CUSTOM", "COMPACT"};

UnattendedResult Stopped(int code, const std::string& reason) {
    UnattendedResult result;
    result.stoppedWith = code;
    result.stopReason = reason;
    return result;
}

std::string Join(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    return list;
}

// Whether names holds name in any case: a deployment writes the names as it likes.
bool HoldsName(const std::vector<std::string>& names, const std::string& name) {
    const std::string upper = UpperCase(name, AnsiLeadBytes());
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& held) { return UpperCase(held, AnsiLeadBytes()) == upper; });
}

// The switches' type and applications against this disc's lists; empty when they fit.
std::string ListProblem(const CommandSwitches& switches, int type) {
    const std::string section = kTypeSections[type];
    if (switches.installType && type != CStandardDlg::DefaultInstallType() &&
        LanguageStore.Value(section, "OPTION").empty())
        return "the disc has no " + section + " list (Language.ini [" + section + "] OPTION)";
    if (!switches.appsGiven)
        return std::string();
    if (type != CStandardDlg::kCustomInstall)
        return "/apps chooses from the custom list: it needs /type=custom";
    const std::vector<std::string> names =
        ApplicationNames(LanguageStore.Value("CUSTOM", "OPTION"), AnsiLeadBytes());
    for (const std::string& app : switches.apps)
        if (!HoldsName(names, app))
            return "the application " + app + " is not in the custom list (" + Join(names) + ")";
    return std::string();
}

// /apps in place of the custom list's default ticks; the required rows stay.
void ChooseApplications(CStandardDlg& screen, const std::vector<std::string>& apps) {
    const std::vector<std::string> names =
        ApplicationNames(LanguageStore.Value("CUSTOM", "OPTION"), AnsiLeadBytes());
    for (auto& [index, row] : screen.m_rows) {
        if (row->m_kind != IButton::kToggleItem || row->m_checkImage == 0 ||
            index >= static_cast<int>(names.size()))
            continue;
        row->m_checkImage = HoldsName(apps, names[index]) ? 2 : 1;
    }
    screen.OnDiskSpace();
}

const char* RunModeText(int mode) {
    return mode == kRunUntilMessage       ? "0 (wait for the completion message)"
           : mode == kRunUntilProcessEnds ? "1 (wait for its process)"
                                          : "other (not started)";
}

// One record of the plan: what the runner would start, from where, and whether it is skipped.
void LogPlannedRecord(const IButton& row, const std::string& quietForm, const char* state,
                      bool& missingSetup) {
    const SetupCommand command = ReadSetupCommand(row.m_tag, quietForm);
    const std::string& record = command.record;
    std::string disc = "1";
    if (const size_t amp = record.find('&'); amp != std::string::npos && amp + 1 < record.size())
        disc = record.substr(amp + 1, 1);
    std::string line = "plan: " + row.m_text + ": " + state + "; \"" + command.file + "\"" +
                       (command.parameters.empty() ? "" : " " + command.parameters) + ", disc " + disc +
                       ", run mode " + RunModeText(RunModeOf(record, AnsiLeadBytes())) +
                       (RestartFlagSet(record, AnsiLeadBytes()) ? ", asks for a restart" : "");
    if (std::string(state) == "would run" &&
        GetFileAttributesA(command.file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        line += "; the setup program is not there";
        missingSetup = true;
    }
    LogEvent(line);
}

UnattendedResult WritePlan(CStandardDlg& screen, int listedButNotBuilt) {
    LogEvent("plan: model " + FoundModels[SelectedModelIndex] + ", language " + LanguageCode + ", list " +
             screen.m_typeSection + ", installation folder " + InstallPath);
    bool missingSetup = false;
    for (const auto& [index, row] : screen.m_rows) {
        const char* state = row->m_checkImage == 0            ? "installed already, skipped"
                            : CStandardDlg::WillInstall(*row) ? "would run"
                                                              : "not chosen, skipped";
        LogPlannedRecord(*row, QuietFormOf(screen, index), state, missingSetup);
    }
    if (screen.m_deviceRow) {
        const bool runs = screen.m_deviceRow->m_value != 0 && !ApStore.Value("DEVICE", "INSTALL").empty();
        LogPlannedRecord(*screen.m_deviceRow, QuietFormOf(screen, -1),
                         runs ? "would run" : "installed already, skipped", missingSetup);
    }
    const bool space = screen.m_freeSpace > screen.m_neededSpace;
    const int start = !space                                  ? kExitNotEnoughSpace
                      : missingSetup || listedButNotBuilt > 0 ? kExitRecordFailed
                                                              : kExitInstalled;
    LogEvent("plan: " + std::to_string(static_cast<long long>(screen.m_neededSpace)) + " MB needed, " +
             std::to_string(static_cast<long long>(screen.m_freeSpace)) + " MB free on " +
             InstallPath.substr(0, 1) + ":; a real run would start from exit code " + std::to_string(start));
    return Stopped(kExitInstalled, "the plan is written; nothing was run");
}

} // namespace

UnattendedResult RunUnattended(const CommandSwitches& switches) {
    InstallPath = ModelStore.Value("INSTALL", "PATH");
    ExpandInstallPath(InstallPath);
    // As the folder browser's choice: a closing backslash would end up before the quote of "%3".
    if (!switches.folder.empty())
        InstallPath = InstallPathFromChoice(switches.folder, false, AnsiLeadBytes());
    PrepareScreenTexts();
    InstallationMessage = RegisterWindowMessageA("KestrixInstallation");

    const int type = switches.installType ? switches.installType : CStandardDlg::DefaultInstallType();
    const std::string problem = ListProblem(switches, type);
    if (!problem.empty())
        return Stopped(kExitBadSwitch, problem);

    // The selection screen of that type, built as the user would open it but never shown; the
    // setups' completion message, broadcast to top-level windows, reaches it all the same.
    InstallType = type;
    auto* screen = new CStandardDlg();
    screen->SetInstallType(type);
    if (!screen->Create(IDD_APPLICATION_SELECTION, nullptr)) {
        delete screen;
        return Stopped(kExitDiscUnreadable, "the selection screen's dialog template cannot be loaded");
    }
    if (switches.appsGiven)
        ChooseApplications(*screen, switches.apps);

    const int listed = static_cast<int>(
        ApplicationNames(LanguageStore.Value(kTypeSections[type], "OPTION"), AnsiLeadBytes()).size());
    const int notBuilt = listed - static_cast<int>(screen->m_rows.size());
    if (notBuilt > 0)
        LogEvent(std::to_string(notBuilt) +
                 " application(s) of the list have no row (see the box above): not installed");

    UnattendedResult result;
    if (switches.plan) {
        result = WritePlan(*screen, notBuilt);
    } else {
        const RunReport report = RunInstallation(*screen, RunAnswers::Unattended);
        result.recordsRun = report.recordsRun + notBuilt;
        result.recordsFailed = report.recordsFailed + notBuilt;
        result.restartNeeded = report.restartWanted;
        if (report.notEnoughSpace)
            result = Stopped(kExitNotEnoughSpace, report.spaceText);
    }
    screen->DestroyWindow();
    return result;
}
