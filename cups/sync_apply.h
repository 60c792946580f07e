// Carrying out a sync plan through the platform: missing drivers are installed through the
// spooler, then every port, printer and removal is written in one registry import (one
// transaction: all of it or, when the registry refuses, none of it), at the places the spooler
// and the port monitor keep them.
#pragma once

#include <string>
#include <vector>

#include "sync_plan.h"

namespace mfpcups {

// errors: one line per step that failed; empty when everything was written.
void ApplySyncPlan(const SyncPlan &plan, const std::string &server, std::vector<std::string> &errors);

}  // namespace mfpcups
