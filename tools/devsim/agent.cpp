/*
 * Simulates SNMP v1 and v2c devices over UDP and, when configured, over an IPX side. Open loads
 * either one profile or, for a directory, a profile file per community loaded on first use; it
 * also loads the fault table and log, then binds two UDP sockets on the same address: one
 * listening, one on a system-chosen port. Run polls the sockets with a timeout of at most 200 ms
 * and hands each datagram to HandleDatagram. HandleDatagram parses the request, logs it, picks a
 * profile and a fault, and builds an answer with BuildAnswer. The answer is sent at once or queued
 * in pending_ under a delay fault, and SendDueReplies flushes the queue on each pass.
 */
#include "agent.h"

#include "responder.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace devsim {

namespace {

// The largest UDP payload, used both as the receive buffer size and as the starting size of the
// encode buffer.
constexpr size_t kMaxDatagram = 65535;

// Opens a UDP socket bound to address:port; -1 on failure.
int OpenSocket(const std::string &address, unsigned short port, bool &ipv6)
{
    sockaddr_storage local{};
    socklen_t length = 0;
    auto *in4 = reinterpret_cast<sockaddr_in *>(&local);
    auto *in6 = reinterpret_cast<sockaddr_in6 *>(&local);
    if (inet_pton(AF_INET, address.c_str(), &in4->sin_addr) == 1) {
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        length = sizeof *in4;
        ipv6 = false;
    } else if (inet_pton(AF_INET6, address.c_str(), &in6->sin6_addr) == 1) {
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        length = sizeof *in6;
        ipv6 = true;
    } else {
        return -1;
    }
    int fd = socket(local.ss_family, SOCK_DGRAM, 0);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&local), length) != 0) {
        close(fd);
        fd = -1;
    }
    return fd;
}

// Reads back the port actually bound, which differs from the one asked for when that was 0.
unsigned short BoundPort(int fd)
{
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length);
    if (local.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6 *>(&local)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in *>(&local)->sin_port);
}

const char *CommandName(int command)
{
    switch (command) {
    case SNMP_MSG_GET: return "get";
    case SNMP_MSG_GETNEXT: return "getnext";
    case SNMP_MSG_GETBULK: return "getbulk";
    case SNMP_MSG_SET: return "set";
    default: return "other";
    }
}

// Community text for the log: printable ASCII kept, other bytes as \xHH.
std::string LoggableCommunity(const u_char *bytes, size_t length)
{
    std::string text;
    char escaped[8];
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] > 0x20 && bytes[i] < 0x7F && bytes[i] != '\\') {
            text += static_cast<char>(bytes[i]);
        } else {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", bytes[i]);
            text += escaped;
        }
    }
    return text;
}

// A community names a profile file only when it is a plain file name.
bool IsSafeFileName(const std::string &name)
{
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// The log is closed only when this agent opened it; a shared log stays open for its owner.
Agent::~Agent()
{
    if (socket_ >= 0) close(socket_);
    if (otherSocket_ >= 0) close(otherSocket_);
    if (log_ != nullptr && log_ != config_.sharedLog) fclose(log_);
}

bool Agent::Open(const AgentConfig &config, std::string &error)
{
    // A directory profile is only used when no preloaded profile is given; in that case profile_
    // stays empty and ProfileFor loads per community.
    config_ = config;
    profileIsDirectory_ = !config.loadedProfile && std::filesystem::is_directory(config.profilePath);
    if (config.loadedProfile) {
        profile_ = config.loadedProfile;
    } else if (!profileIsDirectory_) {
        auto loaded = std::make_shared<Profile>();
        if (!LoadProfile(config.profilePath, *loaded, error)) return false;
        profile_ = std::move(loaded);
    }
    if (!config.faultsPath.empty() && !LoadFaults(config.faultsPath, faults_, error)) return false;
    log_ = config.sharedLog;
    // A shared log takes precedence over logPath, and a log file is opened for appending.
    if (log_ == nullptr && !config.logPath.empty() && (log_ = fopen(config.logPath.c_str(), "a")) == nullptr) {
        error = config.logPath + ": cannot open the request log";
        return false;
    }
    socket_ = OpenSocket(config.bindAddress, config.port, ipv6_);
    bool otherIpv6 = false;
    // The second socket shares the address on a port of its own, so replies under a wrong-source
    // fault come from an unexpected port.
    otherSocket_ = OpenSocket(config.bindAddress, 0, otherIpv6);
    if (socket_ < 0 || otherSocket_ < 0) {
        error = "cannot listen on " + config.bindAddress + " port " + std::to_string(config.port) + ": " +
                std::strerror(errno);
        return false;
    }
    // Recording the bound port gives a usable number even when config.port was 0.
    port_ = BoundPort(socket_);
    if (!config.ipxAddress.empty()) {
        ipx_ = std::make_unique<IpxSide>();
        if (!ipx_->Open(config.ipxAddress, config.sapName, config.profilePath, error)) return false;
    }
    return true;
}

void Agent::Log(const std::string &line)
{
    if (log_ == nullptr) return;
    std::fprintf(log_, "%s%s\n", config_.logPrefix.c_str(), line.c_str());
    std::fflush(log_);
}

// Strips the IPX frame and passes the requester's IPX address on, so the reply can be framed back
// to it; failed receives and empty frames are dropped.
void Agent::ReceiveIpxSnmp()
{
    std::vector<unsigned char> datagram(kMaxDatagram);
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    const ssize_t received = recvfrom(ipx_->SnmpSocket(), datagram.data(), datagram.size(), 0,
                                      reinterpret_cast<sockaddr *>(&peer), &peerLength);
    SOCKADDR_IPX to, from;
    const unsigned char *payload = nullptr;
    const int length =
        received > 0 ? MfpIpxUnframe(datagram.data(), static_cast<int>(received), &to, &from, &payload) : -1;
    if (length > 0)
        HandleDatagram(const_cast<unsigned char *>(payload), static_cast<size_t>(length), peer, peerLength, &from);
}

// A null result means the request goes unanswered. Only successful loads are cached by raw
// community, so a file added later is picked up and load errors are reported on each request.
const Profile *Agent::ProfileFor(const std::string &community)
{
    if (!profileIsDirectory_) return profile_.get();
    if (auto it = communityProfiles_.find(community); it != communityProfiles_.end()) return &it->second;
    if (!IsSafeFileName(community)) return nullptr;
    std::filesystem::path file = std::filesystem::path(config_.profilePath) / (community + ".snmprec");
    Profile loaded;
    std::string error;
    if (!std::filesystem::exists(file)) return nullptr;
    if (!LoadProfile(file.string(), loaded, error)) {
        std::fprintf(stderr, "devsim: %s\n", error.c_str());
        return nullptr;
    }
    return &communityProfiles_.emplace(community, std::move(loaded)).first->second;
}

// Anything that does not parse as v1 or v2c is dropped without a reply.
void Agent::HandleDatagram(unsigned char *data, size_t length, const sockaddr_storage &peer, socklen_t peerLength,
                           const SOCKADDR_IPX *ipxPeer)
{
    netsnmp_session parser;
    snmp_sess_init(&parser);
    netsnmp_pdu *request = static_cast<netsnmp_pdu *>(calloc(1, sizeof(netsnmp_pdu)));
    if (request == nullptr) return;
    if (snmp_parse(nullptr, &parser, request, data, length) != SNMPERR_SUCCESS ||
        (request->version != SNMP_VERSION_1 && request->version != SNMP_VERSION_2c)) {
        snmp_free_pdu(request);
        return;
    }
    // Every parsed request counts, answered or not, and stopAfter compares against this count:
    // with stopAfter 3, requests 1 to 3 are answered and all later ones are silent, stopAfter 0
    // never answers, and a negative value means no limit.
    ++requestCount_;
    std::string community = LoggableCommunity(request->community, request->community_len);
    if (log_ != nullptr) {
        std::string line = std::string(ipxPeer ? "ipx " : "") + (request->version == SNMP_VERSION_1 ? "v1" : "v2c") +
                           " " + community + " " + CommandName(request->command);
        for (const variable_list *v = request->variables; v; v = v->next_variable)
            line.append(" ").append(FormatOid(OidValue(v->name, v->name + v->name_length)));
        Log(line);
    }
    // The log shows the escaped community, but the profile is looked up with the raw bytes.
    const Profile *profile =
        ProfileFor(std::string(reinterpret_cast<const char *>(request->community), request->community_len));
    const ObjectFault *fault = nullptr;
    // Only the first variable's OID selects a fault; later variables in the same request never do.
    if (request->variables != nullptr) {
        auto it = faults_.objects.find(
            OidValue(request->variables->name, request->variables->name + request->variables->name_length));
        if (it != faults_.objects.end()) fault = &it->second;
    }
    bool answer =
        profile != nullptr && !(fault && fault->drop) && (faults_.stopAfter < 0 || requestCount_ <= faults_.stopAfter);
    netsnmp_pdu *response = answer ? BuildAnswer(*request, *profile, fault) : nullptr;
    snmp_free_pdu(request);
    if (response == nullptr) return;

    // net-snmp encodes from the back of the buffer (and may grow it): the message is the last
    // offset bytes.
    size_t packetLength = kMaxDatagram;
    auto *packet = static_cast<u_char *>(malloc(packetLength));
    size_t offset = 0;
    int built = packet ? snmp_build(&packet, &packetLength, &offset, &parser, response) : SNMPERR_MALLOC;
    snmp_free_pdu(response);
    if (built != SNMPERR_SUCCESS || offset > packetLength) {
        std::fprintf(stderr, "devsim: cannot encode an answer: %s\n", snmp_api_errstring(built));
        free(packet);
        return;
    }
    const u_char *message = packet + packetLength - offset;
    // The reply keeps the peer address so that a delayed send still reaches the requester.
    PendingReply reply{std::chrono::steady_clock::now(), std::vector<unsigned char>(message, message + offset), peer,
                       peerLength, fault && fault->wrongSource};
    if (ipxPeer != nullptr) {
        reply.overIpx = true;
        reply.ipxPeer = *ipxPeer;
    }
    free(packet);
    // A garble fault sends only the first half of the encoded message, for example 20 of 40 bytes.
    if (fault && fault->garble) reply.bytes.resize(reply.bytes.size() / 2);
    // A delayed reply waits in the queue while later requests are still served, so one slow object
    // holds up no other request.
    if (fault && fault->delayMs > 0) {
        reply.due += std::chrono::milliseconds(fault->delayMs);
        pending_.push_back(std::move(reply));
        return;
    }
    Send(reply);
}

// IPX replies are framed with the agent's IPX SNMP address as source and sent on the IPX socket to
// the UDP peer that carried the request.
void Agent::Send(const PendingReply &reply)
{
    if (reply.overIpx) {
        std::vector<unsigned char> framed(reply.bytes.size() + MFP_IPX_HEADER_SIZE);
        const int total =
            MfpIpxFrame(&reply.ipxPeer, &ipx_->SnmpAddress(), reply.bytes.data(), static_cast<int>(reply.bytes.size()),
                        framed.data(), static_cast<int>(framed.size()));
        if (total > 0)
            sendto(ipx_->SnmpSocket(), framed.data(), static_cast<size_t>(total), 0,
                   reinterpret_cast<const sockaddr *>(&reply.peer), reply.peerLength);
        return;
    }
    int fd = reply.wrongSource ? otherSocket_ : socket_;
    sendto(fd, reply.bytes.data(), reply.bytes.size(), 0, reinterpret_cast<const sockaddr *>(&reply.peer),
           reply.peerLength);
}

void Agent::SendDueReplies()
{
    auto now = std::chrono::steady_clock::now();
    // stable_partition moves due replies to the back in their arrival order, so they are sent in
    // that order and then erased together.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const PendingReply &reply) { return reply.due > now; });
    for (auto it = due; it != pending_.end(); ++it) Send(*it);
    pending_.erase(due, pending_.end());
}

int Agent::MillisecondsToNextReply() const
{
    // Overdue replies give 0, so poll returns at once; a reply due in 50 ms gives 50.
    int wait = 200;  // also how often the stop flag is checked
    auto now = std::chrono::steady_clock::now();
    for (const PendingReply &reply : pending_) {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(reply.due - now).count();
        wait = std::min<int>(wait, static_cast<int>(std::max<long long>(ms, 0)));
    }
    return wait;
}

void Agent::Run(const volatile int &stopFlag)
{
    std::vector<unsigned char> datagram(kMaxDatagram);
    while (stopFlag == 0) {
        // Without an IPX side those slots hold -1, which poll skips.
        pollfd watchedAll[3] = {{socket_, POLLIN, 0},
                                {ipx_ ? ipx_->SnmpSocket() : -1, POLLIN, 0},
                                {ipx_ ? ipx_->LoginSocket() : -1, POLLIN, 0}};
        const pollfd &watched = watchedAll[0];
        // Each pass serves at most one datagram per socket, then sends whatever replies have come
        // due.
        int ready = poll(watchedAll, 3, MillisecondsToNextReply());
        if (ready > 0 && (watchedAll[1].revents & POLLIN) != 0) ReceiveIpxSnmp();
        if (ready > 0 && (watchedAll[2].revents & POLLIN) != 0) {
            ipx_->ServeLogin([this](const std::string &line) { Log(line); });
        }
        if (ready > 0 && (watched.revents & POLLIN) != 0) ServeUdp(datagram);
        SendDueReplies();
    }
}

// MSG_DONTWAIT keeps a readiness report with no datagram behind it from blocking the loop, and the
// caller's buffer is reused across calls.
void Agent::ServeUdp(std::vector<unsigned char> &buffer)
{
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    const ssize_t received =
        recvfrom(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&peer), &peerLength);
    if (received > 0) HandleDatagram(buffer.data(), static_cast<size_t>(received), peer, peerLength);
}

}  // namespace devsim
