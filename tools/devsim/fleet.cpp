/*
 * Runs many agents in one process on consecutive 127.x.y.z addresses. Open loads the common
 * profile once and shares it. Each device gets a copy only when a variant file is laid over it.
 * Every agent's UDP socket is registered with one epoll set, under that agent's index in agents_.
 * Run waits on that set, has the ready agent answer, and keeps the indexes of agents holding
 * delayed answers so the wait can be shortened and those answers sent when due.
 */
#include "fleet.h"

#include <arpa/inet.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace devsim {

namespace {

constexpr size_t kMaxDatagram = 65535;
constexpr int kStopCheckMs = 200;

// Each device holds two sockets (its own and the wrong source of misdirected answers).
void RaiseOpenFileLimit(int devices)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // Two sockets per device plus 64 spare: 1000 devices want 2064. The soft limit is raised no
    // higher than the hard limit, and a failure is ignored, so a later socket open may still fail.
    const rlim_t wanted = static_cast<rlim_t>(devices) * 2 + 64;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = std::min(wanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::string VariantFile(const std::string &dir, int device, const char *suffix)
{
    // Empty when no directory is given or the file is absent: directory "v" and device 3 give
    // "v/3.snmprec" only if it exists.
    if (dir.empty()) return {};
    const std::filesystem::path file = std::filesystem::path(dir) / (std::to_string(device) + suffix);
    return std::filesystem::exists(file) ? file.string() : std::string();
}

}  // namespace

bool FleetAddress(const std::string &first, int count, std::string &address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, first.c_str(), &parsed) != 1) return false;
    const uint32_t start = ntohl(parsed.s_addr);
    const uint64_t wanted = static_cast<uint64_t>(start) + static_cast<uint64_t>(count);
    if ((start >> 24) != 127 || (wanted >> 24) != 127) return false;
    in_addr next{htonl(static_cast<uint32_t>(wanted))};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &next, text, sizeof text);
    address = text;
    return true;
}

Fleet::~Fleet()
{
    // The agents are destroyed before the shared log is closed, because each agent holds log_ as
    // its sharedLog.
    agents_.clear();
    if (epoll_ >= 0) close(epoll_);
    if (log_ != nullptr) fclose(log_);
}

bool Fleet::Open(const FleetConfig &config, std::string &error)
{
    if (config.devices < 1) {
        error = "--devices needs a count of 1 or more";
        return false;
    }
    std::string last;
    if (!FleetAddress(config.device.bindAddress, config.devices - 1, last)) {
        error = "a fleet needs consecutive addresses inside 127.0.0.0/8, from " + config.device.bindAddress;
        return false;
    }
    RaiseOpenFileLimit(config.devices);
    auto profile = std::make_shared<Profile>();
    if (!LoadProfile(config.device.profilePath, *profile, error)) return false;
    if (!config.device.logPath.empty() && (log_ = fopen(config.device.logPath.c_str(), "a")) == nullptr) {
        error = config.device.logPath + ": cannot open the request log";
        return false;
    }
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) {
        error = "cannot watch the devices' sockets";
        return false;
    }
    for (int device = 1; device <= config.devices; ++device) {
        AgentConfig agentConfig = config.device;
        FleetAddress(config.device.bindAddress, device - 1, agentConfig.bindAddress);
        // The first device binds the configured port, or a free one when that is 0. Every later
        // device reuses the port the first one got, so all devices share one port on their own
        // addresses.
        agentConfig.port = port_ != 0 ? port_ : config.device.port;
        agentConfig.sharedLog = log_;
        agentConfig.logPrefix = agentConfig.bindAddress + " ";
        agentConfig.loadedProfile = profile;
        if (const std::string variant = VariantFile(config.variantsDir, device, ".snmprec"); !variant.empty()) {
            auto own = std::make_shared<Profile>(*profile);
            if (!LoadProfile(variant, *own, error)) return false;
            agentConfig.loadedProfile = std::move(own);
        }
        if (const std::string faults = VariantFile(config.variantsDir, device, ".faults"); !faults.empty())
            agentConfig.faultsPath = faults;
        auto agent = std::make_unique<Agent>();
        if (!agent->Open(agentConfig, error)) return false;
        port_ = agent->Port();
        epoll_event watch{};
        watch.events = EPOLLIN;
        // The size before push_back is this agent's index in agents_, which Run reads back from
        // the event.
        watch.data.u64 = agents_.size();
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, agent->Socket(), &watch) != 0) {
            error = "cannot watch the socket of " + agentConfig.bindAddress;
            return false;
        }
        agents_.push_back(std::move(agent));
    }
    first_ = config.device.bindAddress;
    last_ = last;
    return true;
}

void Fleet::Run(const volatile int &stopFlag)
{
    std::vector<unsigned char> datagram(kMaxDatagram);
    std::vector<epoll_event> events(256);
    std::set<size_t> delayed;  // agents holding answers that are not due yet
    while (stopFlag == 0) {
        // The wait never exceeds kStopCheckMs, so stopFlag is seen at least that often. It is
        // shortened to the nearest due delayed answer. When a signal interrupts the wait, ready is
        // negative and no event is handled.
        int wait = kStopCheckMs;
        for (size_t index : delayed) wait = std::min(wait, agents_[index]->MillisecondsToNextReply());
        const int ready = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), wait);
        for (int i = 0; i < ready; ++i) {
            const size_t index = events[i].data.u64;
            agents_[index]->ServeUdp(datagram);
            if (agents_[index]->HasPendingReplies()) delayed.insert(index);
        }
        for (auto it = delayed.begin(); it != delayed.end();) {
            agents_[*it]->SendDueReplies();
            // An agent leaves the set once it has no more pending answers; erase returns the
            // following element.
            it = agents_[*it]->HasPendingReplies() ? std::next(it) : delayed.erase(it);
        }
    }
}

}  // namespace devsim
