// SNMP over IPX (internal): requests to an IPX agent travel through the platform's IPX
// emulation, as IPX datagrams carried over loopback UDP to the UDP endpoint that the agent's
// IPX address (socket 0x900F unless the address names one) is mapped to.
#pragma once

#include <sys/socket.h>

#include "mfpwin/winsock.h"
#include "snmp/target.h"

struct netsnmp_transport_s;

namespace mfpsnmp {

// The IPX socket of SNMP agents.
constexpr unsigned short kSnmpIpxSocket = 0x900F;

// Whether this machine has IPX (an IPX address in the root).
bool IpxAvailable();

// The agent's IPX address and the UDP endpoint it is mapped to; false when the target holds no
// IPX address or the mapping does not know it.
bool IpxAgentEndpoint(const SnmpTarget &target, SOCKADDR_IPX &agentIpx, sockaddr_storage &agent, socklen_t &length);

// Makes the transport (whose socket is connected to the agent's UDP endpoint) send and receive
// IPX datagrams to and from agentIpx; Detach forgets it again.
bool AttachIpxCarrier(netsnmp_transport_s *transport, const SOCKADDR_IPX &agentIpx);
void DetachIpxCarrier(netsnmp_transport_s *transport);

}  // namespace mfpsnmp
