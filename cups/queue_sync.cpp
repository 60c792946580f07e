#include "queue_sync.h"

#include <thread>

#include "queue_reader.h"
#include "root_state.h"
#include "snmp_community.h"
#include "sync_apply.h"

namespace mfpcups {

bool SyncWithCups(CupsConnection &connection, const CupsServer &server, bool dryRun, SyncReport &report,
                  std::string &problem)
{
    report = SyncReport();
    report.server = server.Text();
    report.dryRun = dryRun;
    // The root is read while the server answers: most of the server's time is its own, so the
    // two readings overlap instead of adding up.
    RootState root;
    std::string rootProblem;
    bool rootRead = false;
    std::thread rootReader([&] { rootRead = ReadRootState(root, rootProblem); });
    std::vector<CupsQueue> queues;
    const bool queuesRead = ReadCupsQueues(connection, queues, problem);
    rootReader.join();
    if (!queuesRead) return false;
    if (!rootRead) {
        problem = rootProblem;
        return false;
    }
    report.community = CupsSnmpCommunity();
    const SyncPlan plan = PlanSync(queues, root, report.server, report.community);
    report.outcomes = plan.outcomes;
    if (dryRun || plan.WritesNothing()) return true;
    ApplySyncPlan(plan, report.server, report.errors);
    report.wrote = true;
    return true;
}

}  // namespace mfpcups
