// Keeping the root current with a CUPS server: a pull subscription to the server's printer
// events (Create-Printer-Subscriptions with the "ippget" method, then Get-Notifications twice a
// second), and a sync whenever a queue was added, changed or deleted. When the server stops
// answering or restarts, the watch reconnects, subscribes again where its subscription is gone,
// and syncs once.
#pragma once

#include <functional>
#include <string>

#include "cups_server.h"
#include "queue_sync.h"

namespace mfpcups {

constexpr int kPollIntervalMs = 500;
constexpr int kReconnectIntervalMs = 1000;
// The subscription lives this long unless renewed; it is renewed well before, so that a watch
// that was killed leaves nothing behind for long.
constexpr int kLeaseSeconds = 600;
constexpr int kRenewAfterSeconds = 200;

struct WatchHooks {
    std::function<void(const SyncReport &)> synced;    // after every sync
    std::function<void(const std::string &)> problem;  // the server is down, a sync failed, ...
    std::function<void(const std::string &)> note;     // subscribed, reconnected
    std::function<bool()> stopRequested;               // checked at least every 50 ms
};

// Runs until hooks.stopRequested() is true; the subscription is cancelled on the way out.
void WatchCupsQueues(const CupsServer &server, const WatchHooks &hooks);

}  // namespace mfpcups
