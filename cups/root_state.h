// What the root holds that a sync compares against: every local printer (with the sync's marks,
// when it has them), every standard TCP/IP port, and the installed drivers.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device_port.h"
#include "root_names.h"

namespace mfpcups {

struct RootPrinter {
    std::string name, port, driver, comment, location;
    std::optional<std::string> server;           // "CUPS Server": set on printers a sync made
    std::optional<std::string> community;        // "SNMP Community"
    std::optional<std::string> syncedCommunity;  // "CUPS SNMP Community"
};

struct RootPort {
    DevicePort settings;  // kTcpRaw or kTcpLpr, with host, port number and LPR queue
    std::string community;
    std::optional<std::string> server;  // "CUPS Server": set on ports a sync made
};

struct RootState {
    std::vector<RootPrinter> printers;
    std::map<std::string, RootPort, CaseLess> ports;
    std::set<std::string, CaseLess> drivers;
};

// False with the reason in problem when the root cannot be read.
bool ReadRootState(RootState &state, std::string &problem);

}  // namespace mfpcups
