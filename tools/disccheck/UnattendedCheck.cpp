// Unattended runs append a record's quiet form (AP.INI [APPLICATION] name QUIET, [DEVICE] QUIET)
// to its parameters: a record that such a run starts without one shows its setup's windows, or
// waits for answers nobody gives.
#include "tools/disccheck/DiscCheck.h"

#include "install/config/Macros.h"
#include "install/screens/ApplicationRows.h"
#include "install/runner/SetupRecord.h"

#include <set>

namespace {

// Whether running the record starts a program.
bool StartsSetup(const std::string& record, const LeadByteTable& lead) {
    std::string expanded = record;
    ExpandMacros(expanded, MacroValues{}, lead);
    const int mode = RunModeOf(expanded, lead);
    return mode == kRunUntilMessage || mode == kRunUntilProcessEnds;
}

} // namespace

void CheckUnattendedRuns(DiscContext& context, const ModelFolder& model) {
    const DiscIniFile& ap = model.ap;
    if (!ap.loaded)
        return;
    const LeadByteTable& lead = ap.store.LeadBytes();
    if (ap.Has("DEVICE", "INSTALL") && StartsSetup(ap.Text("DEVICE", "INSTALL"), lead) &&
        !ap.Has("DEVICE", "QUIET"))
        context.findings.UnattendedWarning(
            ap.shown, ap.LineOf("DEVICE", "INSTALL"),
            "[DEVICE] INSTALL: no [DEVICE] QUIET, so an unattended run starts the "
            "driver's setup without silent switches");
    // Every application that any list of any language can run, by its key (the lists may spell a
    // name in any case).
    std::set<std::string> names;
    for (const LanguageFolder& language : model.languages)
        for (const char* list : {"STANDARD", "CUSTOM", "COMPACT"})
            for (const std::string& name :
                 ApplicationNames(language.texts.Text(list, "OPTION"), language.texts.store.LeadBytes()))
                names.insert(ap.KeyNamed("APPLICATION", name));
    for (const std::string& name : names) {
        const std::string record = ap.Text("APPLICATION", name);
        if (record.empty() || !StartsSetup(record, lead) ||
            ap.Has("APPLICATION", ap.KeyNamed("APPLICATION", name + " QUIET")))
            continue;
        context.findings.UnattendedWarning(ap.shown, ap.LineOf("APPLICATION", name),
                                           "[APPLICATION] " + name + ": no " + name +
                                               " QUIET, so an unattended run starts its setup without silent "
                                               "switches");
    }
}
