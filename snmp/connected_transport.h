// A net-snmp transport over a UDP socket of our own that is already connected to the agent
// (internal). Building the session on it saves net-snmp opening, sizing and binding a socket of
// its own for every session, which then had to be replaced by the connected one.
#pragma once

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

namespace mfpsnmp {

// The transport owns fd from here on (it is closed with the session, or here on failure).
// Datagrams go out with send() and come in with recv(): the connected socket only ever receives
// from the agent. Returns nullptr when no memory is left.
netsnmp_transport *ConnectedUdpTransport(int fd);

}  // namespace mfpsnmp
