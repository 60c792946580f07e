#include "queue_sync.h"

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
    std::vector<CupsQueue> queues;
    if (!ReadCupsQueues(connection, queues, problem)) return false;
    RootState root;
    if (!ReadRootState(root, problem)) return false;
    report.community = CupsSnmpCommunity();
    const SyncPlan plan = PlanSync(queues, root, report.server, report.community);
    report.outcomes = plan.outcomes;
    if (dryRun || plan.WritesNothing()) return true;
    ApplySyncPlan(plan, report.server, report.errors);
    report.wrote = true;
    return true;
}

}  // namespace mfpcups
