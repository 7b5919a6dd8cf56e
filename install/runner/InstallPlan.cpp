#include "install/runner/InstallPlan.h"

#include "install/config/CommaParts.h"
#include "install/config/DecimalText.h"
#include "install/config/StyleText.h"
#include "install/screens/ApplicationRows.h"

namespace {

std::string Lookup(const IniStore& store, const std::string& section, const std::string& key) {
    const std::string* value = store.Find(section, key);
    return value ? *value : std::string();
}

// The value of a key that the list names, whatever the case of the name.
std::string LookupNamed(const IniStore& store, const std::string& section, const std::string& name,
                        const PlanSource& source) {
    const std::string* key = KeyNamed(store, section, name, source.fold);
    return key ? Lookup(store, section, *key) : std::string();
}

void ReadRecordOf(PlanRow& row, const std::string& quietForm, const PlanSource& source) {
    row.record = ReadInstallRecord(row.stored, quietForm, source.macros, source.lead);
}

// The installed check, then the tick: what the screen shows when it opens.
void SetStartingState(PlanRow& row, const PlanSource& source, int chosenImage) {
    if (source.installed && source.installed(row)) {
        row.checkImage = 0;
    } else {
        row.checkImage = chosenImage;
        if (row.toggles && source.chosen)
            row.checkImage = source.chosen(row) ? 2 : 1;
    }
    Decide(row);
}

PlanRow DeviceRow(const PlanSource& source) {
    const std::string type = source.type->section;
    PlanRow row;
    row.device = true;
    row.place = "[DEVICE]INSTALL";
    row.label = TextBeforeFirstComma(
        SplitStylePrefix(Lookup(*source.language, type, "DEVICE"), source.lead).text, source.lead);
    row.stored = Lookup(*source.ap, "DEVICE", "INSTALL");
    row.megabytes = ReadDecimal(Lookup(*source.ap, "DEVICE", "SIZES"));
    row.toggles = source.type->number == kCustomInstall;
    ReadRecordOf(row, source.unattended ? Lookup(*source.ap, "DEVICE", "QUIET") : std::string(), source);
    const bool installed = source.installed && source.installed(row);
    row.checkImage = installed ? 0 : row.toggles ? 3 : 2;
    // The driver needs installing while its row counts megabytes (a driver without a size never does).
    if (installed)
        row.megabytes = 0;
    Decide(row);
    return row;
}

} // namespace

void Decide(PlanRow& row) {
    if (row.device) {
        row.decision = row.megabytes == 0                      ? RowDecision::InstalledSkipped
                       : row.stored.empty()                    ? RowDecision::NotChosen
                       : row.record.fault != RecordFault::None ? RowDecision::Refused
                                                               : RowDecision::Run;
    } else if (!row.listed) {
        row.decision = RowDecision::Refused;
        return;
    } else if (row.checkImage == 0) {
        row.decision = RowDecision::InstalledSkipped;
    } else if (row.checkImage == 1) {
        row.decision = RowDecision::NotChosen;
    } else {
        row.decision = row.record.fault != RecordFault::None ? RowDecision::Refused : RowDecision::Run;
    }
    if (row.record.fault != RecordFault::None)
        row.refusal = row.place + " cannot be run: its record in ap.ini " + RecordFaultText(row.record.fault);
}

bool SetChosen(PlanRow& row, bool chosen) {
    if (!row.toggles || row.checkImage == 0 || row.device)
        return false;
    row.checkImage = chosen ? 2 : 1;
    Decide(row);
    return true;
}

bool InstallPlan::DeviceRuns() const {
    return hasDevice && device.decision != RowDecision::InstalledSkipped && !device.stored.empty();
}

long long InstallPlan::NeededMegabytes() const {
    long long needed = hasDevice ? device.megabytes : 0;
    for (const PlanRow& row : applications)
        if (row.listed && RowToInstall({row.checkImage, row.checkImage == 0}))
            needed += row.megabytes;
    return needed;
}

RowCounts InstallPlan::Counts() const {
    std::vector<RowLook> looks;
    for (const PlanRow& row : applications)
        if (row.listed)
            looks.push_back({row.checkImage, row.checkImage == 0});
    return CountRows(looks);
}

InstallPlan BuildInstallPlan(const PlanSource& source) {
    InstallPlan plan;
    plan.type = source.type;
    plan.folder = source.folder;
    const std::string type = source.type->section;
    const bool custom = source.type->number == kCustomInstall;
    plan.listsExist = !Lookup(*source.language, "STANDARD", "OPTION").empty() ||
                      !Lookup(*source.language, "CUSTOM", "OPTION").empty();
    plan.hasDevice = true;
    plan.device = DeviceRow(source);

    const std::vector<std::string> names =
        ApplicationNames(Lookup(*source.language, type, "OPTION"), source.lead);
    plan.listed = static_cast<int>(names.size());
    // The screen lists the rows up to the first it cannot build; the rest have no row either.
    std::string unlisted;
    for (const std::string& name : names) {
        PlanRow row;
        row.index = static_cast<int>(plan.applications.size());
        row.name = name;
        row.label = name;
        row.place = "[APPLICATION]" + name;
        if (unlisted.empty()) {
            const std::string value = LookupNamed(*source.language, type, name, source);
            row.stored = LookupNamed(*source.ap, "APPLICATION", name, source);
            if (value.empty())
                unlisted = "[" + type + "]" + name + " not found in Language.ini";
            else if (row.stored.empty())
                unlisted = "[APPLICATION]" + name + " not found in ap.ini";
            if (unlisted.empty()) {
                const ApplicationRowText text =
                    ReadApplicationRowText(SplitStylePrefix(value, source.lead).text, custom, source.lead);
                row.text = value;
                row.label = text.label;
                ExpandModelNames(row.label, source.modelNames, source.lead);
                row.toggles = custom && text.flag != 1;
                row.megabytes = ReadDecimal(LookupNamed(*source.ap, "APPLICATION", name + " SIZES", source));
                ReadRecordOf(row,
                             source.unattended
                                 ? LookupNamed(*source.ap, "APPLICATION", name + " QUIET", source)
                                 : std::string(),
                             source);
                SetStartingState(row, source, 2);
                plan.applications.push_back(row);
                continue;
            }
            row.refusal = unlisted;
        } else {
            row.refusal = "not listed: an earlier row of the list could not be built (" + unlisted + ")";
        }
        row.listed = false;
        Decide(row);
        plan.applications.push_back(row);
    }
    return plan;
}

PlanPrediction PredictRun(const InstallPlan& plan, bool spaceEnough,
                          const std::function<bool(const PlanRow&)>& programThere, bool restartSwitch) {
    PlanPrediction prediction;
    if (!spaceEnough) {
        prediction.exitCode = 112;
        return prediction;
    }
    auto judge = [&](const PlanRow& row) {
        if (row.decision != RowDecision::Run && row.decision != RowDecision::Refused)
            return;
        ++prediction.running;
        const bool starts =
            row.decision == RowDecision::Run &&
            (row.record.runMode == kRunUntilMessage || row.record.runMode == kRunUntilProcessEnds) &&
            programThere(row);
        if (!starts)
            ++prediction.failing;
        else if (row.record.restart)
            prediction.restart = true;
    };
    for (const PlanRow& row : plan.applications)
        judge(row);
    if (plan.DeviceRuns())
        judge(plan.device);
    prediction.exitCode = prediction.failing > 0 ? 1603
                          : prediction.restart   ? (restartSwitch ? 1641 : 3010)
                                                 : 0;
    return prediction;
}

const char* DecisionText(RowDecision decision) {
    switch (decision) {
    case RowDecision::Run:
        return "would run";
    case RowDecision::InstalledSkipped:
        return "installed already, skipped";
    case RowDecision::NotChosen:
        return "not chosen, skipped";
    case RowDecision::Refused:
        return "refused";
    }
    return "";
}

const char* RunModeText(int mode) {
    return mode == kRunUntilMessage       ? "0 (wait for the completion message)"
           : mode == kRunUntilProcessEnds ? "1 (wait for its process)"
                                          : "other (not started)";
}
