// One sync of the root with a CUPS server: read the queues and the root, plan, write. Nothing is
// written before both were read, so a server that does not answer changes nothing.
#pragma once

#include <string>
#include <vector>

#include "cups_server.h"
#include "sync_plan.h"

namespace mfpcups {

struct SyncReport {
    std::string server;     // CupsServer::Text()
    std::string community;  // the community new printers and ports get
    std::vector<QueueOutcome> outcomes;
    std::vector<std::string> errors;  // steps that could not be written
    bool dryRun = false;
    bool wrote = false;  // something was written (never on a dry run)
};

// False with the reason in problem when the server's queues or the root could not be read;
// then nothing was written. True otherwise, with the steps that failed in report.errors.
bool SyncWithCups(CupsConnection &connection, const CupsServer &server, bool dryRun, SyncReport &report,
                  std::string &problem);

}  // namespace mfpcups
