// The UDP sockets of sessions (internal).
#pragma once

#include "snmp/target.h"

#include <sys/socket.h>

namespace mfpsnmp {

// Whether a UDP socket of the family can be opened (and bound to port when it is not 0).
bool CanOpenUdpSocket(bool ipv6, unsigned short port);

// The agent's socket address for target; false when the target holds no IP address.
bool AgentSocketAddress(const SnmpTarget &target, sockaddr_storage &agent, socklen_t &length);

// An unbound UDP socket of the family (close-on-exec), or -1.
int OpenUnboundUdpSocket(bool ipv6);

// A UDP socket bound to localPort (0: any) and connected to the agent, or -1. Connected, it only
// receives datagrams from the agent itself: an answer from any other address or port never
// reaches the session. An unbound socket of the agent's family opened earlier may be handed in as
// spare (else -1) to save opening another; it becomes the result or is closed.
int OpenConnectedSocket(const sockaddr_storage &agent, socklen_t agentLength, unsigned short localPort, int spare);

}  // namespace mfpsnmp
