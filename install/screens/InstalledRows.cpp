#include "install/screens/InstalledRows.h"

#include "install/app/InstallLog.h"
#include "install/app/LogEvents.h"
#include "install/config/InstallKey.h"
#include "install/config/Stores.h"
#include "install/controls/IButton.h"

bool RecordShowsInstalled(const std::string& rowLabel, const std::string& expandedRecord, bool device) {
    const int result = CheckInstallKey(expandedRecord, device, kInstallKeyTest);
    LogEvent(InstalledCheckEvent(rowLabel, expandedRecord, device, result, AnsiLeadBytes()));
    return result == kInstallKeyPresent;
}

void LookInstalled(IButton& row) {
    row.m_styles[0].colour = row.m_styles[3].colour;
    row.m_checkImage = 0;
}
