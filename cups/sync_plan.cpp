/*
 * Works out, without writing anything, what a sync changes: queues are sorted by name ignoring
 * case, duplicates and queues failing CheckQueue, DevicePortFor or an owner check are skipped, and
 * one PortNamer names TCP/IP ports so that queues with the same settings share one. PlanPrinter
 * then adds each printer's write and outcome. After that, this server's printers whose queue is
 * gone and its ports left unused are marked for removal.
 */
#include "sync_plan.h"

#include <algorithm>
#include <map>
#include <set>

#include "queue_text.h"

namespace mfpcups {

namespace {

// Most numbered ports of one host ("IP_host_1" ... ) the sync names before it gives up.
constexpr int kMaxPortSuffix = 999;

// A queue the sync will keep as a printer, with what the printer should hold.
struct Accepted {
    // Points into PlanSync's queues argument; it is set to null once the port cannot be named, and
    // the entry is not used after that.
    const CupsQueue *queue;
    DevicePort port;  // TCP/IP kinds get their name in NameTcpIpPorts
    std::string driver;
    const RootPrinter *existing;  // null: a new printer
};

// Why the queue cannot become a printer, or empty when it can.
std::string CheckQueue(const CupsQueue &queue, const std::string &driver)
{
    // Checks run in this order and only the first failure becomes the skip reason.
    if (queue.name.size() > kMaxPrinterName) return "the name is over " + std::to_string(kMaxPrinterName) + " bytes";
    if (HasControlCharacter(queue.name)) return "the name holds control characters";
    if (queue.name.find_first_of("\\,") != std::string::npos) return "a printer name cannot hold '\\' or ','";
    if (driver.size() > kMaxKeyName || driver.find('\\') != std::string::npos || HasControlCharacter(driver))
        return "the make and model cannot name a driver";
    if (queue.info.size() > kMaxQueueText || HasControlCharacter(queue.info))
        return "the description is over-long or holds control characters";
    if (queue.location.size() > kMaxQueueText || HasControlCharacter(queue.location))
        return "the location is over-long or holds control characters";
    if (queue.deviceUri.empty()) return "the queue has no device URI";
    return "";
}

// Only raw TCP and LPR ports are named by PortNamer and get port writes; other kinds keep the name
// DevicePortFor gave them.
bool IsTcpIp(const DevicePort &port) { return port.kind == PortKind::kTcpRaw || port.kind == PortKind::kTcpLpr; }

// Names TCP/IP ports for one PlanSync call; assigned_ keeps each name handed out, so a later queue
// with the same settings gets the same name.
class PortNamer {
public:
    PortNamer(const RootState &root, const std::string &server) : root_(root), server_(server) {}

    // The name of a port printing as settings does: the one this server's sync already made
    // (preferring the one the printer uses now), else a free "IP_<host>" or "IP_<host>_<n>".
    std::optional<std::string> Name(const DevicePort &settings, const std::string &current)
    {
        for (const auto &[name, settingsOfName] : assigned_)
            if (SameTcpIpPort(settingsOfName, settings)) return name;
        std::optional<std::string> found;
        for (const auto &[name, port] : root_.ports) {
            if (port.server != server_ || !SameTcpIpPort(port.settings, settings)) continue;
            // Of this server's matching ports, the first iterated is kept unless a later one is
            // the printer's current port: with IP_h and IP_h_1 matching and IP_h_1 in use, IP_h_1
            // is returned.
            if (!found || SameName(name, current)) found = name;
        }
        if (!found) {
            // Suffix 0 gives plain IP_<host>, then IP_<host>_1 to _999, passing over names taken
            // in the root or in this plan: with IP_h and IP_h_1 taken, host h gets IP_h_2.
            for (int suffix = 0; suffix <= kMaxPortSuffix && !found; ++suffix) {
                const std::string name = "IP_" + settings.host + (suffix ? "_" + std::to_string(suffix) : "");
                if (!root_.ports.count(name) && !assigned_.count(name)) found = name;
            }
            if (!found) return std::nullopt;
        }
        assigned_.emplace(*found, settings);
        return found;
    }

private:
    const RootState &root_;
    const std::string &server_;
    std::map<std::string, DevicePort, CaseLess> assigned_;
};

QueueOutcome Outcome(const std::string &queue, QueueOutcome::Action action, const std::string &reason = "")
{
    QueueOutcome outcome;
    outcome.queue = queue;
    outcome.action = action;
    outcome.reason = reason;
    return outcome;
}

// The printer's writes and outcome: a new printer, or what differs on one the sync made before.
void PlanPrinter(const Accepted &accepted, const std::string &community, SyncPlan &plan)
{
    const CupsQueue &queue = *accepted.queue;
    PrinterWrite write{queue.name, accepted.port.name, accepted.driver, queue.info, queue.location, false, true, {}};
    QueueOutcome outcome = Outcome(queue.name, QueueOutcome::Action::kAdded);
    outcome.port = write.port;
    outcome.driver = write.driver;
    const RootPrinter *existing = accepted.existing;
    if (existing == nullptr) {
        write.create = true;
        write.community = community;
        plan.printers.push_back(write);
        plan.outcomes.push_back(outcome);
        return;
    }
    outcome.action = QueueOutcome::Action::kUpdated;
    const std::pair<const char *, bool> fields[] = {
        {"port", existing->port != write.port},
        {"driver", existing->driver != write.driver},
        {"comment", existing->comment != write.comment},
        {"location", existing->location != write.location},
    };
    for (const auto &[field, differs] : fields)
        if (differs) outcome.changed.push_back(field);
    // False when only the community is to be written, so the write may carry the community alone.
    write.recordChanged = !outcome.changed.empty();
    // The community is the sync's to change only while it is the one the sync wrote (or none).
    const bool communityIsOurs = !existing->community || existing->community == existing->syncedCommunity;
    // When ours, it is written if the printer's value or the sync's copy differs: with both
    // 'public' and the sync asking 'x', it is written; if the printer holds 'y' while the synced
    // copy is 'public', it is left alone.
    if (communityIsOurs && (existing->community != community || existing->syncedCommunity != community)) {
        write.community = community;
        outcome.changed.push_back("community");
    }
    if (outcome.changed.empty()) {
        outcome.action = QueueOutcome::Action::kUnchanged;
    } else {
        plan.printers.push_back(write);
    }
    plan.outcomes.push_back(outcome);
}

}  // namespace

const char *ActionName(QueueOutcome::Action action)
{
    switch (action) {
    case QueueOutcome::Action::kAdded: return "added";
    case QueueOutcome::Action::kUpdated: return "updated";
    case QueueOutcome::Action::kUnchanged: return "unchanged";
    case QueueOutcome::Action::kRemoved: return "removed";
    case QueueOutcome::Action::kSkipped: return "skipped";
    }
    return "unchanged";
}

SyncPlan PlanSync(const std::vector<CupsQueue> &queues, const RootState &root, const std::string &server,
                  const std::string &community)
{
    SyncPlan plan;
    std::map<std::string, const RootPrinter *, CaseLess> printers;
    for (const RootPrinter &printer : root.printers) printers.emplace(printer.name, &printer);

    std::vector<const CupsQueue *> sorted;
    for (const CupsQueue &queue : queues) sorted.push_back(&queue);
    // stable_sort keeps server order among names equal ignoring case, so the first such queue in
    // the server's list is the one kept below.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CupsQueue *a, const CupsQueue *b) { return CaseLess()(a->name, b->name); });

    // Every queue the server has, imported or not: the printers of skipped queues stay.
    std::set<std::string, CaseLess> queueNames;
    std::vector<Accepted> accepted;
    for (const CupsQueue *queue : sorted) {
        // A name already seen, ignoring case, skips the queue; the name is recorded before any
        // other check, so a queue skipped below still keeps its printer from removal.
        if (!queueNames.insert(queue->name).second) {
            plan.outcomes.push_back(
                Outcome(queue->name, QueueOutcome::Action::kSkipped, "another queue has the same name"));
            continue;
        }
        const std::string driver = queue->makeAndModel.empty() ? kRawQueueDriver : queue->makeAndModel;
        std::string problem = CheckQueue(*queue, driver);
        std::optional<DevicePort> port;
        // DevicePortFor runs only when the checks passed and may set problem itself; the
        // dereference of port when the entry is stored relies on a port being returned whenever
        // problem stays empty.
        if (problem.empty()) port = DevicePortFor(queue->deviceUri, problem);
        const auto existing = printers.find(queue->name);
        // A printer of this name made by another server's sync, or by none, skips the queue; one
        // made by this server's sync is updated.
        if (problem.empty() && existing != printers.end() && existing->second->server != server)
            problem = existing->second->server
                          ? "a printer of that name was made from the CUPS server " + *existing->second->server
                          : "a printer of that name exists that no sync made";
        if (!problem.empty()) {
            plan.outcomes.push_back(Outcome(queue->name, QueueOutcome::Action::kSkipped, problem));
            continue;
        }
        accepted.push_back({queue, *port, driver, existing == printers.end() ? nullptr : existing->second});
    }

    // Queues whose device has a port of this server's sync keep it; the others get new names.
    PortNamer namer(root, server);
    std::map<std::string, PortWrite, CaseLess> portWrites;
    std::set<std::string, CaseLess> driversToAdd;
    for (Accepted &entry : accepted) {
        if (IsTcpIp(entry.port)) {
            std::optional<std::string> name = namer.Name(entry.port, entry.existing ? entry.existing->port : "");
            if (!name) {
                plan.outcomes.push_back(Outcome(entry.queue->name, QueueOutcome::Action::kSkipped,
                                                "the host " + entry.port.host + " has too many ports"));
                entry.queue = nullptr;
                continue;
            }
            entry.port.name = *name;
            const auto existingPort = root.ports.find(*name);
            const bool create = existingPort == root.ports.end();
            // Written when the port is new or its community differs; emplace keeps the first write
            // for a name that several queues share.
            if (create || existingPort->second.community != community)
                portWrites.emplace(*name, PortWrite{*name, entry.port, community, create});
        }
        if (!root.drivers.count(entry.driver)) driversToAdd.insert(entry.driver);
        PlanPrinter(entry, community, plan);
    }

    // Printers this server's sync made whose queue is gone, and its ports that nothing uses then.
    std::set<std::string, CaseLess> usedPorts;
    for (const PrinterWrite &write : plan.printers) usedPorts.insert(write.port);
    std::set<std::string, CaseLess> rewritten;
    for (const PrinterWrite &write : plan.printers) rewritten.insert(write.name);
    // Rewritten printers count by their new port, others by their current one; this server's
    // printers without a queue of that name are removed and their ports do not count.
    for (const RootPrinter &printer : root.printers) {
        if (printer.server == server && !queueNames.count(printer.name)) {
            plan.removedPrinters.push_back(printer.name);
            plan.outcomes.push_back(Outcome(printer.name, QueueOutcome::Action::kRemoved));
            continue;
        }
        if (!rewritten.count(printer.name)) usedPorts.insert(printer.port);
    }
    // Only this server's ports are removed: a printer moving from IP_h to IP_h_1 leaves IP_h
    // unused, and IP_h is removed if no other printer uses it.
    for (const auto &[name, port] : root.ports)
        if (port.server == server && !usedPorts.count(name)) plan.removedPorts.push_back(name);

    for (auto &[name, write] : portWrites) plan.ports.push_back(write);
    plan.drivers.assign(driversToAdd.begin(), driversToAdd.end());
    // Stable, so for one name a duplicate's skip, pushed in the first loop, stays ahead of any
    // outcome pushed later for the kept queue.
    std::stable_sort(plan.outcomes.begin(), plan.outcomes.end(),
                     [](const QueueOutcome &a, const QueueOutcome &b) { return CaseLess()(a.queue, b.queue); });
    return plan;
}

}  // namespace mfpcups
