// The simulated device's SNMP agent: one UDP socket on a loopback (or given) address, answering
// get, get-next and get-bulk (v1 and v2c) from a profile, with the configured faults, and
// logging every request.
#pragma once

#include "faults.h"
#include "ipx_side.h"
#include "profile.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devsim {

struct AgentConfig {
    std::string profilePath;  // a .snmprec file, or a directory of <community>.snmprec files
    std::string faultsPath;   // optional
    std::string logPath;      // optional request log
    std::string bindAddress = "127.0.0.1";
    unsigned short port = 0;  // 0: a free port
    std::string ipxAddress;   // "net:node": also serve SNMP and the login service over IPX
    std::string sapName;      // with ipxAddress: advertise the device under this SAP name
    // A fleet's devices: the profile already loaded (instead of profilePath), and one request
    // log for all of them, each line starting with logPrefix.
    std::shared_ptr<const Profile> loadedProfile;
    FILE *sharedLog = nullptr;
    std::string logPrefix;
};

class Agent {
public:
    ~Agent();
    bool Open(const AgentConfig &config, std::string &error);
    // Serves until stopFlag becomes non-zero.
    void Run(const volatile int &stopFlag);
    unsigned short Port() const { return port_; }
    bool IsIpv6() const { return ipv6_; }

    // For a loop that serves many agents: the UDP socket, answering one datagram waiting on it
    // (buffer: room for one datagram), and the delayed answers.
    int Socket() const { return socket_; }
    void ServeUdp(std::vector<unsigned char> &buffer);
    bool HasPendingReplies() const { return !pending_.empty(); }
    void SendDueReplies();
    int MillisecondsToNextReply() const;

private:
    struct PendingReply {
        std::chrono::steady_clock::time_point due;
        std::vector<unsigned char> bytes;
        sockaddr_storage peer;
        socklen_t peerLength;
        bool wrongSource;
        bool overIpx = false;
        SOCKADDR_IPX ipxPeer{};
    };

    // ipxPeer: the request came over IPX from that address (null: over UDP).
    void HandleDatagram(unsigned char *data, size_t length, const sockaddr_storage &peer, socklen_t peerLength,
                        const SOCKADDR_IPX *ipxPeer = nullptr);
    void ReceiveIpxSnmp();
    void Log(const std::string &line);
    const Profile *ProfileFor(const std::string &community);
    void Send(const PendingReply &reply);

    AgentConfig config_;
    bool profileIsDirectory_ = false;
    std::shared_ptr<const Profile> profile_;
    std::map<std::string, Profile> communityProfiles_;
    Faults faults_;
    FILE *log_ = nullptr;
    int socket_ = -1;
    int otherSocket_ = -1;  // the wrong source for "wrong-source" answers
    bool ipv6_ = false;
    unsigned short port_ = 0;
    long requestCount_ = 0;
    std::vector<PendingReply> pending_;
    std::unique_ptr<IpxSide> ipx_;
};

}  // namespace devsim
