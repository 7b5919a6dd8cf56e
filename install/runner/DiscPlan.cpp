#include "install/runner/DiscPlan.h"

#include "install/app/Globals.h"
#include "install/config/AnsiCaseFold.h"
#include "install/config/InstallerMacros.h"
#include "install/config/Languages.h"
#include "install/config/Stores.h"
#include "install/runner/InstalledRows.h"

PlanSource DiscPlanSource(const InstallTypeInfo& type, const std::string& model, bool unattended) {
    PlanSource source;
    source.ap = &ApStore;
    source.language = &LanguageStore;
    source.type = &type;
    source.folder = InstallPath;
    if (const std::string* names = model.empty() ? nullptr : ModelStore.Find(model, LanguageCode))
        source.modelNames = *names;
    source.macros = MachineMacroValues();
    source.lead = AnsiLeadBytes();
    source.fold = AnsiCaseFold;
    source.unattended = unattended;
    source.installed = [](const PlanRow& row) {
        return RecordShowsInstalled(row.label, row.record.marked, row.device);
    };
    return source;
}
