#include "install/app/UnattendedRun.h"

#include "framework/WinApp.h"
#include "install/app/Globals.h"
#include "install/app/InstallLog.h"
#include "install/app/LoggedMessageBox.h"
#include "install/config/AnsiCaseFold.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Languages.h"
#include "install/config/NamedKeys.h"
#include "install/config/Stores.h"
#include "install/detect/ModelDetection.h"
#include "install/detect/ModelDlg.h"
#include "install/runner/CompletionWindow.h"
#include "install/runner/DiscPlan.h"
#include "install/runner/FreeSpace.h"
#include "install/runner/InstallRunner.h"
#include "install/runner/SetupWait.h"
#include "install/screens/ApplicationRows.h"
#include "install/screens/DisplayedModel.h"
#include "install/screens/FolderPath.h"
#include "install/screens/InstallDlg.h"
#include "install/screens/StandardDlg.h"

#include <algorithm>

namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    return list;
}

// Whether names holds name in any case: a deployment writes the names as it likes, and the list's
// rows find their keys so.
bool HoldsName(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& held) {
        return SameName(held, name, AnsiLeadBytes(), AnsiCaseFold);
    });
}

// The switches' type and applications against this disc's lists; empty when they fit.
std::string ListProblem(const CommandSwitches& switches, const InstallTypeInfo& type) {
    const std::string section = type.section;
    if (switches.installType && type.number != CStandardDlg::DefaultInstallType() &&
        LanguageStore.Value(section, "OPTION").empty())
        return "the disc has no " + section + " list (Language.ini [" + section + "] OPTION)";
    if (!switches.appsGiven)
        return std::string();
    if (type.number != kCustomInstall)
        return "/apps chooses from the custom list: it needs /type=custom";
    const std::vector<std::string> names =
        ApplicationNames(LanguageStore.Value("CUSTOM", "OPTION"), AnsiLeadBytes());
    for (const std::string& app : switches.apps)
        if (!HoldsName(names, app))
            return "the application " + app + " is not in the custom list (" + Join(names) + ")";
    return std::string();
}

bool ProgramThere(const PlanRow& row) {
    return GetFileAttributesA((ProgramFolder + row.record.program).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A record the runner would start, with its command line and how it would be waited for.
std::string PlannedRecord(const PlanRow& row) {
    const std::string file = ProgramFolder + row.record.program;
    std::string line = "\"" + file + "\"" +
                       (row.record.parameters.empty() ? "" : " " + row.record.parameters) + ", disc " +
                       row.record.disc + ", run mode " + RunModeText(row.record.runMode) +
                       (row.record.restart ? ", asks for a restart" : "");
    if (row.decision == RowDecision::Run && !ProgramThere(row))
        line += "; the setup program is not there";
    return line;
}

void LogPlannedRow(const PlanRow& row) {
    LogEvent("plan: " + row.label + ": " + DecisionText(row.decision) + "; " +
             (row.decision == RowDecision::Refused ? row.refusal : PlannedRecord(row)));
}

UnattendedResult WritePlan(const InstallPlan& plan, float freeMegabytes, bool restartSwitch) {
    LogEvent("plan: model " + FoundModels[SelectedModelIndex] + ", language " + LanguageCode + ", list " +
             plan.type->section + ", installation folder " + plan.folder);
    for (const PlanRow& row : plan.applications)
        LogPlannedRow(row);
    LogPlannedRow(plan.device);
    const long long needed = plan.NeededMegabytes();
    // Every record's disc prompt needs its "%1": without it no record runs.
    const bool promptTextBroken = LanguageStore.Value("SOFTWARE", "CHANGCD").find("%1") == std::string::npos;
    const PlanPrediction prediction = PredictRun(
        plan, freeMegabytes > static_cast<float>(needed),
        [promptTextBroken](const PlanRow& row) { return !promptTextBroken && ProgramThere(row); },
        restartSwitch);
    LogEvent("plan: " + std::to_string(needed) + " MB needed, " +
             std::to_string(static_cast<long long>(freeMegabytes)) + " MB free on " +
             plan.folder.substr(0, 1) + ":; a real run would end with exit code " +
             std::to_string(prediction.exitCode) +
             (prediction.running > prediction.failing ? " if every setup it starts does its job" : ""));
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

    const InstallTypeInfo& type =
        *InstallTypeOf(switches.installType ? switches.installType : CStandardDlg::DefaultInstallType());
    const std::string problem = ListProblem(switches, type);
    if (!problem.empty())
        return Stopped(kExitBadSwitch, problem);

    PlanSource source = DiscPlanSource(type, DisplayedModel(), true);
    if (switches.appsGiven)
        source.chosen = [&switches](const PlanRow& row) { return HoldsName(switches.apps, row.name); };
    const InstallPlan plan = BuildInstallPlan(source);
    // What the screen would have shown in a box as it listed the rows.
    int notListed = 0;
    for (const PlanRow& row : plan.applications)
        if (!row.listed && notListed++ == 0)
            ShowMessageBox(nullptr, row.refusal, AfxGetAppName(), MB_OK);
    if (notListed > 0)
        LogEvent(std::to_string(notListed) +
                 " application(s) of the list have no row (see the box above): not installed");

    const float freeMegabytes = FreeMegabytesOn(InstallPath);
    if (switches.plan)
        return WritePlan(plan, freeMegabytes, switches.restart);

    // The setups' completion message is broadcast to top-level windows; there is no screen to minimise.
    const CompletionWindow completion;
    RunnerScreen noScreen;
    noScreen.completionWindow = completion.Handle();
    const RunReport report = RunInstallation(plan, freeMegabytes, RunAnswers::Unattended, noScreen);
    if (report.notEnoughSpace)
        return Stopped(kExitNotEnoughSpace, report.spaceText);
    UnattendedResult result;
    result.recordsRun = report.recordsRun;
    result.recordsFailed = report.recordsFailed;
    result.restartNeeded = report.restartWanted;
    return result;
}
