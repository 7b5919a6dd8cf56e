#include "install/runner/InstalledRows.h"

#include "install/app/InstallLog.h"
#include "install/app/LogEvents.h"
#include "install/config/InstallKey.h"
#include "install/config/Stores.h"

bool RecordShowsInstalled(const std::string& rowLabel, const std::string& expandedRecord, bool device) {
    const int result = CheckInstallKey(expandedRecord, device, kInstallKeyTest);
    LogEvent(InstalledCheckEvent(rowLabel, expandedRecord, device, result, AnsiLeadBytes()));
    return result == kInstallKeyPresent;
}
