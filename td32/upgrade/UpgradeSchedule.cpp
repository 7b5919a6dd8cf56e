#include "td32/upgrade/UpgradeSchedule.h"

UpgradeStep UpgradeStepAtStart(bool stored, uint32_t value, uint32_t now) {
    if (!stored || value == UpgradeInfoOff) {
        return UpgradeStep::Nothing;
    }
    if (value == UpgradeInfoPending) {
        return UpgradeStep::ShowInformation;
    }
    const int32_t elapsed = static_cast<int32_t>(now - value);
    return elapsed > UpgradeReminderSeconds ? UpgradeStep::AskReminder : UpgradeStep::Nothing;
}
