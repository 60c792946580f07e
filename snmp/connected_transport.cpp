/*
 * Wraps a UDP socket that is already connected in a net-snmp transport, so every datagram goes out
 * with send() and comes in with recv() and no peer address is passed either way.
 * ConnectedUdpTransport fills the transport's fields and installs the four callbacks below. Each
 * callback uses only transport->sock, and Close sets it to -1, so a second close does nothing and
 * returns 0.
 */
#include "snmp/connected_transport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mfpsnmp {

namespace {

// The largest SNMP message a UDP datagram carries (IPv4: 65535 less the IP and UDP headers).
constexpr size_t kUdpMessageMax = 65535 - 20 - 8;

int Send(netsnmp_transport *transport, const void *buffer, int size, void **, int *)
{
    ssize_t sent;
    // The call is retried while a signal interrupts it; any other failure reaches net-snmp as -1.
    do {
        sent = ::send(transport->sock, buffer, static_cast<size_t>(size), 0);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? -1 : static_cast<int>(sent);
}

int Receive(netsnmp_transport *transport, void *buffer, int size, void **opaque, int *olength)
{
    // No per-datagram address data is handed back, because the connected socket fixes the peer.
    if (opaque) *opaque = nullptr;
    if (olength) *olength = 0;
    ssize_t got;
    do {
        got = ::recv(transport->sock, buffer, static_cast<size_t>(size), 0);
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : static_cast<int>(got);
}

int Close(netsnmp_transport *transport)
{
    const int result = transport->sock >= 0 ? ::close(transport->sock) : 0;
    transport->sock = -1;
    return result;
}

char *Describe(netsnmp_transport *, const void *, int) { return strdup("UDP (connected)"); }

}  // namespace

netsnmp_transport *ConnectedUdpTransport(int fd)
{
    auto *transport = static_cast<netsnmp_transport *>(calloc(1, sizeof(netsnmp_transport)));
    if (transport == nullptr) {
        ::close(fd);
        return nullptr;
    }
    transport->domain = netsnmpUDPDomain;
    transport->domain_length = static_cast<int>(netsnmpUDPDomain_len);
    transport->sock = fd;
    transport->msgMaxSize = kUdpMessageMax;
    transport->f_send = Send;
    transport->f_recv = Receive;
    transport->f_close = Close;
    transport->f_fmtaddr = Describe;
    return transport;
}

}  // namespace mfpsnmp
