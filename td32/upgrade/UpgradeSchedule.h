// When the upgrade information or the reminder question is due, from the stored "Upgrade Info".
#pragma once

#include <cstdint>

// Stored value: show the information dialog at the next start.
const uint32_t UpgradeInfoPending = 0xFFFFFFFF;
// Stored value (or none stored): never show anything again.
const uint32_t UpgradeInfoOff = 0;
// The reminder comes back when more than this has passed since the last showing.
const int32_t UpgradeReminderSeconds = 29 * 24 * 60 * 60;

enum class UpgradeStep { Nothing, ShowInformation, AskReminder };

// `now` and a stored time are seconds since 1 January 1970 UTC, in 32 bits. The difference is taken
// as a signed 32-bit number, so a stored time in the future (the clock set back) waits until the
// clock has passed it by the whole period.
UpgradeStep UpgradeStepAtStart(bool stored, uint32_t value, uint32_t now);
