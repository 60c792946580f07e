// Many simulated devices served from one process: one agent per device on consecutive IPv4
// addresses (127.x.y.z: the whole 127.0.0.0/8 range is the loopback network on Linux, so no
// set-up is needed), all on one port, each with its own profile variant and fault settings.
#pragma once

#include "agent.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

struct FleetConfig {
    AgentConfig device;       // common settings; bindAddress is the first device's address
    int devices = 1;          // how many devices, on bindAddress and the addresses after it
    std::string variantsDir;  // optional: device n (from 1) takes <n>.snmprec, records laid over
                              // the profile, and <n>.faults instead of the common fault file
};

class Fleet {
public:
    ~Fleet();
    bool Open(const FleetConfig &config, std::string &error);
    // Serves every device until stopFlag becomes non-zero.
    void Run(const volatile int &stopFlag);
    unsigned short Port() const { return port_; }
    const std::string &FirstAddress() const { return first_; }
    const std::string &LastAddress() const { return last_; }

private:
    std::vector<std::unique_ptr<Agent>> agents_;
    FILE *log_ = nullptr;
    int epoll_ = -1;
    unsigned short port_ = 0;
    std::string first_;
    std::string last_;
};

// The IPv4 address count places after first ("127.1.0.255" + 1 is "127.1.1.0"); false when
// first is not an IPv4 address or the range runs past the 127.0.0.0/8 network.
bool FleetAddress(const std::string &first, int count, std::string &address);

}  // namespace devsim
