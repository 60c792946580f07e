// What a sync will do, worked out from the server's queues and the root before anything is
// written. Planning writes nothing, so a dry run shows exactly what a sync would change, and a
// sync whose plan is empty writes nothing at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cups_queue.h"
#include "device_port.h"
#include "root_state.h"

namespace mfpcups {

// Driver for a queue whose make and model the server leaves empty.
constexpr const char *kRawQueueDriver = "Local Raw Printer";

struct QueueOutcome {
    enum class Action { kAdded, kUpdated, kUnchanged, kRemoved, kSkipped };
    std::string queue;
    Action action = Action::kUnchanged;
    std::string reason;                // kSkipped: why
    std::vector<std::string> changed;  // kUpdated: "port", "driver", "comment", "location", "community"
    std::string port, driver;          // the printer's port and driver after the sync
};

const char *ActionName(QueueOutcome::Action action);

struct PortWrite {
    std::string name;
    DevicePort settings;
    std::string community;
    bool create = false;
};

struct PrinterWrite {
    std::string name, port, driver, comment, location;
    bool create = false;
    bool recordChanged = true;             // port, driver, comment or location differ
    std::optional<std::string> community;  // set: write "SNMP Community" and the sync's copy of it
};

struct SyncPlan {
    std::vector<QueueOutcome> outcomes;  // one per queue and per printer removed, by name
    std::vector<std::string> drivers;    // drivers to install
    std::vector<PortWrite> ports;
    std::vector<PrinterWrite> printers;
    std::vector<std::string> removedPrinters;
    std::vector<std::string> removedPorts;

    bool WritesNothing() const
    {
        return drivers.empty() && ports.empty() && printers.empty() && removedPrinters.empty() && removedPorts.empty();
    }
};

// server: CupsServer::Text() of the server the queues came from; community: the SNMP community
// for new printers and ports.
SyncPlan PlanSync(const std::vector<CupsQueue> &queues, const RootState &root, const std::string &server,
                  const std::string &community);

}  // namespace mfpcups
