// An unattended run of the chosen model: the list the switches name is installed by the
// interactive installer's own selection screen, built but never shown, and its runner, with every
// question answered by its default; or, with /plan, what that run would do is written to the log.
#pragma once

#include "install/app/CommandSwitches.h"
#include "install/app/UnattendedExit.h"

// After the model's configuration is loaded (Language.Dll included).
UnattendedResult RunUnattended(const CommandSwitches& switches);
