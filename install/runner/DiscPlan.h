// The plan's source on this machine: the loaded stores, InstallPath, the machine's macros and the
// registry's installed checks.
#pragma once

#include "install/runner/InstallPlan.h"

// model: the model whose display names the labels use. unattended: the records carry their quiet forms.
PlanSource DiscPlanSource(const InstallTypeInfo& type, const std::string& model, bool unattended);
