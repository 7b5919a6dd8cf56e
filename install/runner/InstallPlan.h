// The installation plan: what one press of the install button, an unattended run or /plan does with
// a list. Built once from the disc's configuration, the install type, the ticks, the folder and the
// installed checks; the selection screen shows it, the runner carries it out and /plan prints it.
#pragma once

#include "install/config/IniStore.h"
#include "install/config/LeadBytes.h"
#include "install/config/Macros.h"
#include "install/config/NamedKeys.h"
#include "install/runner/InstallCounts.h"
#include "install/runner/InstallTypes.h"
#include "install/runner/SetupRecord.h"

#include <functional>
#include <string>
#include <vector>

enum class RowDecision {
    Run,              // chosen (or required), not installed, its record can be run
    InstalledSkipped, // its installed check passed
    NotChosen,        // unticked
    Refused,          // chosen, but its record cannot be run, or the row could not be listed
};

struct PlanRow {
    int index = -1;    // its place in the list; -1 for the driver row
    std::string name;  // as the OPTION list spells it; empty for the driver row
    std::string label; // the row's text, as the log names it
    std::string text;  // its Language.ini value, style prefix and all
    bool device = false;
    std::string place;  // where AP.INI keeps its record: "[APPLICATION]NAME" or "[DEVICE]INSTALL"
    std::string stored; // the record as AP.INI writes it
    InstallRecord record;
    long long megabytes = 0;
    int checkImage = 2;   // 0 installed, 1 not chosen, 2 chosen, 3 required
    bool toggles = false; // the user can untick it (custom list, not required)
    bool listed = true;   // the screen has a row for it
    RowDecision decision = RowDecision::Run;
    std::string refusal; // why it is refused, as the box and the log say it
};

struct InstallPlan {
    const InstallTypeInfo* type = nullptr;
    std::string folder;
    std::vector<PlanRow> applications; // in list order
    bool hasDevice = false;            // the device row (its record may be empty)
    PlanRow device;
    int listed = 0;          // names in the type's OPTION list
    bool listsExist = false; // [STANDARD] or [CUSTOM] OPTION not empty
    // The driver runs after the applications: not installed and with a record.
    bool DeviceRuns() const;
    // Megabytes of the rows that will be installed: the driver's (until installed) and the run rows'.
    long long NeededMegabytes() const;
    // The counts the install command takes before any row runs.
    RowCounts Counts() const;
};

// Decides a row again from its ticks and installed state (after a click, or after the runner).
void Decide(PlanRow& row);
// Ticks or unticks a toggling row; false when it does not toggle or is installed.
bool SetChosen(PlanRow& row, bool chosen);

// What the plan is built from; the stores are read, never changed.
struct PlanSource {
    const IniStore* ap = nullptr;
    const IniStore* language = nullptr;
    const InstallTypeInfo* type = nullptr;
    std::string folder;
    std::string modelNames; // ModelStore's display names of the model, for "%1" and "%2" in the labels
    MacroValues macros;
    LeadByteTable lead;
    CaseFold fold;           // how the list's names find their keys beyond ASCII
    bool unattended = false; // the records carry their quiet forms
    // The installed check of a row's marked record (device: the INSTALLED value must be set).
    std::function<bool(const PlanRow& row)> installed;
    // The tick of a toggling row; null: the list's default (ticked).
    std::function<bool(const PlanRow& row)> chosen;
};
InstallPlan BuildInstallPlan(const PlanSource& source);

// Whether the rows of the plan ask what a run cannot know before it starts them.
struct PlanPrediction {
    int exitCode = 0;     // as a real run on this machine ends when every setup it starts does its job
    int failing = 0;      // rows that would not be installed afterwards, whatever their setups do
    int running = 0;      // rows whose turn comes
    bool restart = false; // an installed row asks for a restart
};
// spaceEnough: free space above the needed space; programThere: whether a row's setup program is
// there; restartSwitch: /restart.
PlanPrediction PredictRun(const InstallPlan& plan, bool spaceEnough,
                          const std::function<bool(const PlanRow&)>& programThere, bool restartSwitch);

// The log's words for a decision and a run mode.
const char* DecisionText(RowDecision decision);
const char* RunModeText(int mode);
