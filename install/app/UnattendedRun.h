// An unattended run of the chosen model: the plan of the list the switches name is carried out by
// the installation runner without any screen, every question answered by its default; or, with
// /plan, the plan and the exit code a run would end with are written to the log.
#pragma once

#include "install/app/CommandSwitches.h"
#include "install/app/UnattendedExit.h"

// After the model's configuration is loaded.
UnattendedResult RunUnattended(const CommandSwitches& switches);
