// Carrying out a sync plan through the platform's spooler and registry: drivers first, then
// ports, printers, and last what is removed. A step that fails is reported and the others go on.
#pragma once

#include <string>
#include <vector>

#include "sync_plan.h"

namespace mfpcups {

// errors: one line per step that failed; empty when everything was written.
void ApplySyncPlan(const SyncPlan &plan, const std::string &server, std::vector<std::string> &errors);

}  // namespace mfpcups
