/*
 * Carries SNMP over the IPX emulation by replacing the send and receive callbacks of a transport
 * that is already connected to an agent's mapped UDP endpoint; the new callbacks wrap and unwrap
 * an IPX header. IpxAgentEndpoint derives that endpoint from the target's printable IPX address.
 * AttachIpxCarrier stores the agent and local IPX addresses in a mutex-guarded map keyed by the
 * transport pointer, and DetachIpxCarrier removes the entry.
 */
#include "snmp/ipx_carrier.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace mfpsnmp {

namespace {

struct Carrier {
    SOCKADDR_IPX agent;
    SOCKADDR_IPX local;
};

std::mutex carriersMutex;
std::map<netsnmp_transport *, Carrier> carriers;

// The entry is copied out under the lock, so the callbacks hold no lock during socket calls.
bool CarrierOf(netsnmp_transport *transport, Carrier &carrier)
{
    std::lock_guard lock(carriersMutex);
    auto found = carriers.find(transport);
    if (found == carriers.end()) return false;
    carrier = found->second;
    return true;
}

int SendFramed(netsnmp_transport *transport, const void *buffer, int size, void **, int *)
{
    Carrier carrier;
    if (!CarrierOf(transport, carrier)) return -1;
    std::string datagram(static_cast<size_t>(size) + MFP_IPX_HEADER_SIZE, '\0');
    const int total =
        MfpIpxFrame(&carrier.agent, &carrier.local, buffer, size, datagram.data(), static_cast<int>(datagram.size()));
    if (total < 0) return -1;
    const ssize_t sent = ::send(transport->sock, datagram.data(), static_cast<size_t>(total), 0);
    // A partial send counts as failure. On success net-snmp is told the payload size, not the
    // framed size.
    return sent == total ? size : -1;
}

// One datagram from the agent: the IPX header is checked and taken off; anything that is not an
// IPX datagram from the agent's address is dropped (read as nothing received).
int ReceiveFramed(netsnmp_transport *transport, void *buffer, int size, void **opaque, int *olength)
{
    if (opaque) *opaque = nullptr;
    if (olength) *olength = 0;
    Carrier carrier;
    if (!CarrierOf(transport, carrier)) return -1;
    std::string datagram(65536, '\0');
    const ssize_t got = ::recv(transport->sock, datagram.data(), datagram.size(), 0);
    if (got < 0) return -1;
    SOCKADDR_IPX to, from;
    const unsigned char *payload = nullptr;
    const int length = MfpIpxUnframe(datagram.data(), static_cast<int>(got), &to, &from, &payload);
    // The ten bytes span the network and node numbers, which follow each other in SOCKADDR_IPX. A
    // payload larger than the caller's buffer is dropped in the same way.
    if (length < 0 || std::memcmp(from.sa_netnum, carrier.agent.sa_netnum, 10) != 0 ||
        from.sa_socket != carrier.agent.sa_socket || length > size)
        return 0;
    std::memcpy(buffer, payload, static_cast<size_t>(length));
    return length;
}

}  // namespace

bool IpxAvailable()
{
    SOCKADDR_IPX local;
    return MfpIpxLocalAddress(&local) != FALSE;
}

bool IpxAgentEndpoint(const SnmpTarget &target, SOCKADDR_IPX &agentIpx, sockaddr_storage &agent, socklen_t &length)
{
    const GenAddress &address = target.get_address();
    const Address::addr_type type = address.get_type();
    if (type != Address::type_ipx && type != Address::type_ipxsock) return false;
    // The printable form is "NNNNNNNN-NNNNNNNNNNNN" (and "/SSSS" for a socket address).
    const std::string text = address.get_printable();
    // Example: "0000000A-00C0A8010203" is 21 characters; the network is read in pairs from
    // positions 0 to 7 and the node from 9 to 20, and a socket suffix starts after the '/' at
    // position 22.
    if (text.size() < 21) return false;
    agentIpx = SOCKADDR_IPX{};
    agentIpx.sa_family = AF_IPX;
    for (int i = 0; i < 4; ++i)
        agentIpx.sa_netnum[i] = static_cast<char>(std::stoi(text.substr(2 * i, 2), nullptr, 16));
    for (int i = 0; i < 6; ++i)
        agentIpx.sa_nodenum[i] = static_cast<char>(std::stoi(text.substr(9 + 2 * i, 2), nullptr, 16));
    unsigned short socket = kSnmpIpxSocket;
    if (type == Address::type_ipxsock && text.size() > 22) {
        const unsigned long named = std::stoul(text.substr(22), nullptr, 16);
        // A socket of 0 named in the address falls back to the SNMP socket, as does a missing
        // suffix.
        if (named != 0) socket = static_cast<unsigned short>(named);
    }
    agentIpx.sa_socket = htons(socket);
    char endpoint[64];
    if (!MfpIpxUdpEndpoint(&agentIpx, endpoint, sizeof endpoint)) return false;
    const std::string udp = endpoint;
    // The endpoint text is host:port, so the port follows the last colon. The result is true only
    // when the host part is an IPv4 literal.
    const size_t colon = udp.rfind(':');
    auto *in4 = reinterpret_cast<sockaddr_in *>(&agent);
    agent = {};
    in4->sin_family = AF_INET;
    in4->sin_port = htons(static_cast<uint16_t>(std::stoul(udp.substr(colon + 1))));
    length = sizeof *in4;
    return inet_pton(AF_INET, udp.substr(0, colon).c_str(), &in4->sin_addr) == 1;
}

bool AttachIpxCarrier(netsnmp_transport *transport, const SOCKADDR_IPX &agentIpx)
{
    Carrier carrier{agentIpx, {}};
    if (!MfpIpxLocalAddress(&carrier.local)) return false;
    // The local socket number is the UDP port the session's socket got.
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (getsockname(transport->sock, reinterpret_cast<sockaddr *>(&local), &length) != 0) return false;
    // sin_port is already in network order, as sa_socket is elsewhere (htons above), so no
    // conversion is needed.
    carrier.local.sa_socket = local.sin_port;
    {
        std::lock_guard lock(carriersMutex);
        carriers[transport] = carrier;
    }
    transport->f_send = SendFramed;
    transport->f_recv = ReceiveFramed;
    return true;
}

void DetachIpxCarrier(netsnmp_transport *transport)
{
    std::lock_guard lock(carriersMutex);
    carriers.erase(transport);
}

}  // namespace mfpsnmp
