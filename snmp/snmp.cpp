#include "snmp/snmp.h"

#include "snmp/connected_transport.h"
#include "snmp/ipx_carrier.h"
#include "snmp/netsnmp_convert.h"
#include "snmp/netsnmp_setup.h"
#include "snmp/udp_socket.h"
#include "snmp/wait_ceiling.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <atomic>
#include <mutex>
#include <string>

namespace {

std::atomic<int> startupCount{0};

bool IsIpxTarget(const SnmpTarget &target)
{
    const Address::addr_type type = target.get_address().get_type();
    return type == Address::type_ipx || type == Address::type_ipxsock;
}

// net-snmp's peer text for the target: "udp:192.0.2.1:161" or "udp6:[fe80::1%eth0]:161".
std::string PeerName(const SnmpTarget &target)
{
    const GenAddress &address = target.get_address();
    std::string port = std::to_string(target.Port());
    if (address.get_ip_version() == Address::version_ipv6)
        return "udp6:[" + std::string(address.get_printable()) + "]:" + port;
    return "udp:" + std::string(address.get_printable()) + ":" + port;
}

}  // namespace

// One open net-snmp session, reused while requests go to the same agent with the same settings.
struct Snmp::Session {
    std::mutex mutex;
    bool usable = false;
    bool ipxOnly = false;  // an IPX session reaches IPX agents only
    unsigned short localPort = 0;
    void *handle = nullptr;
    std::string key;
    // The socket opened to learn that the session is usable, kept for its first request.
    int spare = -1;
    int spareFamily = AF_UNSPEC;

    ~Session()
    {
        Close();
        TakeSpare(AF_UNSPEC);
    }

    // The spare socket when it is of the family (else -1; a spare of another family is closed).
    int TakeSpare(int family)
    {
        int fd = spare;
        spare = -1;
        if (fd >= 0 && spareFamily != family) {
            close(fd);
            fd = -1;
        }
        return fd;
    }

    void Close()
    {
        if (handle != nullptr) {
            if (netsnmp_transport *transport = snmp_sess_transport(handle)) mfpsnmp::DetachIpxCarrier(transport);
            snmp_sess_close(handle);
        }
        handle = nullptr;
        key.clear();
    }

    // Opens (or keeps) the session for target; false when net-snmp cannot open it.
    bool OpenFor(const SnmpTarget &target, const OctetStr &community)
    {
        // An IPX agent is reached through the UDP endpoint its IPX address is mapped to.
        sockaddr_storage agent;
        socklen_t agentLength = 0;
        SOCKADDR_IPX agentIpx;
        const bool overIpx = IsIpxTarget(target);
        if (overIpx && !mfpsnmp::IpxAgentEndpoint(target, agentIpx, agent, agentLength)) return false;
        if (!overIpx && !mfpsnmp::AgentSocketAddress(target, agent, agentLength)) return false;
        std::string peer = overIpx ? "udp:127.0.0.1:1" : PeerName(target);
        const mfpsnmp::WaitSettings wait = mfpsnmp::EffectiveWait(target);
        std::string wanted = peer + '\n' + std::to_string(target.get_version()) + '\n' + std::to_string(wait.timeout) +
                             '\n' + std::to_string(wait.retries) + '\n' +
                             std::string(reinterpret_cast<const char *>(community.data()), community.len());
        if (handle != nullptr && wanted == key) return true;
        Close();
        netsnmp_session settings;
        snmp_sess_init(&settings);
        settings.version = target.get_version() == version2c ? SNMP_VERSION_2c : SNMP_VERSION_1;
        settings.peername = peer.data();
        std::vector<unsigned char> communityBytes(community.data(), community.data() + community.len());
        settings.community = communityBytes.data();
        settings.community_len = communityBytes.size();
        // Hundredths of a second to microseconds; at least one hundredth.
        unsigned long hundredths = wait.timeout == 0 ? 1 : wait.timeout;
        settings.timeout = static_cast<long>(std::min(hundredths, 360000UL) * 10000UL);
        settings.retries = wait.retries;
        // The session is built on our own connected socket (net-snmp closes it with the session,
        // and also when it cannot add the session).
        const int fd =
            mfpsnmp::OpenConnectedSocket(agent, agentLength, overIpx ? 0 : localPort, TakeSpare(agent.ss_family));
        if (fd < 0) return false;
        netsnmp_transport *transport = mfpsnmp::ConnectedUdpTransport(fd);
        if (transport == nullptr) return false;
        handle = snmp_sess_add(&settings, transport, nullptr, nullptr);
        if (handle == nullptr) return false;
        if (overIpx && !mfpsnmp::AttachIpxCarrier(transport, agentIpx)) {
            Close();
            return false;
        }
        key = wanted;
        return true;
    }
};

int Snmp::socket_startup()
{
    mfpsnmp::EnsureNetSnmp();
    startupCount.fetch_add(1);
    return 0;
}

// net-snmp stays initialised for the life of the process: both driver libraries share it, and
// a later startup must find it ready.
int Snmp::socket_cleanup()
{
    int count = startupCount.load();
    while (count > 0 && !startupCount.compare_exchange_weak(count, count - 1)) {
    }
    return 0;
}

Snmp::Snmp(int &status, unsigned short port, bool ipv6) : session_(std::make_unique<Session>())
{
    mfpsnmp::EnsureNetSnmp();
    session_->localPort = port;
    if (port == 0) {
        // Nothing to bind: the socket that shows UDP works becomes the session's.
        session_->spare = mfpsnmp::OpenUnboundUdpSocket(ipv6);
        session_->spareFamily = ipv6 ? AF_INET6 : AF_INET;
        session_->usable = session_->spare >= 0;
    } else {
        session_->usable = mfpsnmp::CanOpenUdpSocket(ipv6, port);
    }
    status = session_->usable ? SNMP_CLASS_SUCCESS : SNMP_CLASS_SESSION_UNUSABLE;
}

Snmp::Snmp(int &status, const IpxSockAddress &) : session_(std::make_unique<Session>())
{
    mfpsnmp::EnsureNetSnmp();
    session_->usable = mfpsnmp::IpxAvailable();
    session_->ipxOnly = true;
    status = session_->usable ? SNMP_CLASS_SUCCESS : SNMP_CLASS_UNSUPPORTED;
}

Snmp::~Snmp() = default;

int Snmp::get(Pdu &pdu, const SnmpTarget &target) { return Request(SNMP_MSG_GET, pdu, target); }

int Snmp::get_next(Pdu &pdu, const SnmpTarget &target) { return Request(SNMP_MSG_GETNEXT, pdu, target); }

int Snmp::Request(int command, Pdu &pdu, const SnmpTarget &target)
{
    std::lock_guard lock(session_->mutex);
    if (!session_->usable) return SNMP_CLASS_SESSION_UNUSABLE;
    Vb asked;
    if (pdu.get_vb_count() != 1 || !pdu.get_vb(asked, 0) || !asked.get_oid().valid()) return SNMP_CLASS_INVALID_PDU;
    // A UDP session reaches IP agents and, through the IPX emulation, IPX agents; an IPX session
    // IPX agents only.
    const bool ipxTarget = IsIpxTarget(target);
    if (!ipxTarget && (session_->ipxOnly || target.get_address().get_type() != Address::type_ip))
        return SNMP_CLASS_INVALID_TARGET;
    if (ipxTarget) {
        SOCKADDR_IPX agentIpx;
        sockaddr_storage agent;
        socklen_t agentLength = 0;
        if (!mfpsnmp::IpxAgentEndpoint(target, agentIpx, agent, agentLength)) return SNMP_CLASS_INVALID_TARGET;
    }
    const auto *community = dynamic_cast<const CTarget *>(&target);
    if (!session_->OpenFor(target, community ? community->get_readcommunity() : OctetStr("public")))
        return SNMP_CLASS_TL_FAILED;

    // Both PDUs are freed on every path, also when an allocation here throws; the request
    // belongs to net-snmp once it is handed to the send.
    using PduOwner = std::unique_ptr<netsnmp_pdu, void (*)(netsnmp_pdu *)>;
    PduOwner request(snmp_pdu_create(command), snmp_free_pdu);
    if (request == nullptr) return SNMP_CLASS_RESOURCE_UNAVAIL;
    const std::vector<unsigned long> &subIds = asked.get_oid().SubIds();
    std::vector<oid> name(subIds.begin(), subIds.end());
    snmp_add_null_var(request.get(), name.data(), name.size());

    netsnmp_pdu *answered = nullptr;
    int sent = snmp_sess_synch_response(session_->handle, request.release(), &answered);
    PduOwner response(answered, snmp_free_pdu);
    int status;
    if (sent == STAT_SUCCESS && response != nullptr)
        status = mfpsnmp::ReadResponse(*response, command, asked.get_oid(), pdu);
    else if (sent == STAT_TIMEOUT)
        status = SNMP_CLASS_TIMEOUT;
    else
        status = SNMP_CLASS_TL_FAILED;
    // A failed send can leave the socket unusable; start afresh on the next request.
    if (status == SNMP_CLASS_TL_FAILED) session_->Close();
    return status;
}

const char *Snmp::error_msg(int status)
{
    switch (status) {
    case SNMP_CLASS_SUCCESS: return "success";
    case SNMP_CLASS_RESOURCE_UNAVAIL: return "resource unavailable";
    case SNMP_CLASS_INTERNAL_ERROR: return "internal error";
    case SNMP_CLASS_UNSUPPORTED: return "transport not supported";
    case SNMP_CLASS_TIMEOUT: return "no answer (timeout)";
    case SNMP_CLASS_SESSION_UNUSABLE: return "session unusable";
    case SNMP_CLASS_TL_FAILED: return "request could not be sent";
    case SNMP_CLASS_INVALID_PDU: return "request must hold exactly one valid binding";
    case SNMP_CLASS_INVALID_TARGET: return "target has no usable address";
    case SNMP_CLASS_INVALID: return "value cannot be read in that form";
    case SNMP_CLASS_BAD_RESPONSE: return "answer does not fit the request";
    case SNMP_CLASS_NO_SUCH_OBJECT: return "no such object";
    case SNMP_CLASS_NO_SUCH_INSTANCE: return "no such instance";
    case SNMP_CLASS_END_OF_MIB_VIEW: return "end of MIB view";
    default: return status > 0 ? "agent reported an error status" : "error";
    }
}
