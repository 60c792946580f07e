// IPX datagram sockets carried over loopback UDP: each IPX socket owns one UDP socket; a
// datagram goes to the UDP endpoint that the mapping (or an earlier datagram from that peer)
// gives its destination, led by the IPX header.
#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "common/c_boundary.h"
#include "mfpwin/kernel.h"
#include "mfpwin/winsock.h"
#include "net/ipx_config.h"

using namespace mfpwin::net;

namespace {

// The largest IPX datagram is 576 bytes, 546 of them data.
constexpr int kMaxPayload = 546;

// Calls that change its fields hold mutex; the table's shared_ptr and the copies Find hands out
// keep it alive, and the destructor closes the UDP socket when the last one goes.
struct IpxSocket {
    int fd = -1;
    // Written into byte 5 of every outgoing header; set from the protocol at creation.
    uint8_t packetType = 4;
    std::optional<IpxEndpoint> bound;
    std::optional<IpxEndpoint> peer;
    // True only when bind created the mapping entry, so closesocket removes just entries this
    // socket wrote.
    bool mappingWritten = false;
    // Zero waits without limit.
    DWORD receiveTimeoutMs = 0;
    // Consulted before the registry mapping when sending, so replies reach peers that have no
    // mapping entry.
    std::map<IpxEndpoint, sockaddr_in> learned;  // peers that wrote to this socket
    std::mutex mutex;

    ~IpxSocket()
    {
        if (fd >= 0) close(fd);
    }
};

// tableMutex guards table and nextSocket; handles start at 0x1000 and step by 4.
std::mutex tableMutex;
std::map<SOCKET, std::shared_ptr<IpxSocket>> table;
SOCKET nextSocket = 0x1000;

// Sets the last error and returns SOCKET_ERROR; WsaSocket discards that with the comma operator to
// return INVALID_SOCKET.
int Fail(int error)
{
    SetLastError(static_cast<DWORD>(error));
    return SOCKET_ERROR;
}

std::shared_ptr<IpxSocket> Find(SOCKET s)
{
    std::lock_guard lock(tableMutex);
    auto found = table.find(s);
    // The returned copy keeps the socket alive even if closesocket removes it from the table
    // meanwhile.
    return found == table.end() ? nullptr : found->second;
}

bool ReadIpxName(const sockaddr *name, int length, IpxEndpoint &out)
{
    // The name must cover a full SOCKADDR_IPX; memcpy reads it whatever its alignment.
    if (name == nullptr || length < static_cast<int>(sizeof(SOCKADDR_IPX))) return false;
    SOCKADDR_IPX address;
    std::memcpy(&address, name, sizeof address);
    if (address.sa_family != AF_IPX) return false;
    out = FromSockaddr(address);
    return true;
}

// Binds the socket (caller holds its mutex): the local address, and for socket 0 a dynamic
// number (the UDP port). A fixed number takes its mapped UDP endpoint, or a new one that is
// written to the mapping for the socket's lifetime.
int BindLocked(IpxSocket &socket, const IpxEndpoint &wanted)
{
    if (socket.bound) return Fail(WSAEINVAL);
    const std::optional<IpxEndpoint> local = LocalIpxAddress();
    if (!local) return Fail(WSAENETDOWN);
    const IpxEndpoint zero{};
    // Only the host part is checked, which must be all zero or the local address; any socket
    // number passes.
    if (!(wanted.SameHost(zero) || wanted.SameHost(*local))) return Fail(WSAEADDRNOTAVAIL);
    sockaddr_in udp{};
    udp.sin_family = AF_INET;
    // Port 0 on loopback lets the kernel pick a UDP port unless a mapping gives one.
    udp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::optional<sockaddr_in> mapped;
    IpxEndpoint endpoint = *local;
    endpoint.socket = wanted.socket;
    if (wanted.socket != 0) mapped = MappedUdpEndpoint(endpoint);
    if (mapped) udp = *mapped;
    if (::bind(socket.fd, reinterpret_cast<const sockaddr *>(&udp), sizeof udp) != 0)
        return Fail(errno == EADDRINUSE ? WSAEADDRINUSE : WSAEADDRNOTAVAIL);
    socklen_t length = sizeof udp;
    // getsockname reports the port the kernel chose.
    getsockname(socket.fd, reinterpret_cast<sockaddr *>(&udp), &length);
    if (wanted.socket == 0) {
        // A dynamic socket number equals the UDP port, e.g. port 40000 gives socket 0x9C40; no
        // mapping is written for it here, so peers reach it through what they learn from its
        // datagrams.
        endpoint.socket = ntohs(udp.sin_port);
    } else if (!mapped) {
        if (!AddMapping(endpoint, udp)) return Fail(WSAENETDOWN);
        socket.mappingWritten = true;
    }
    socket.bound = endpoint;
    return 0;
}

int SendLocked(IpxSocket &socket, const char *buf, int len, const IpxEndpoint &to)
{
    if (buf == nullptr && len > 0) return Fail(WSAEFAULT);
    if (len < 0 || len > kMaxPayload) return Fail(WSAEMSGSIZE);
    // An unbound socket is first bound to a dynamic number on the local address.
    if (!socket.bound && BindLocked(socket, IpxEndpoint{}) != 0) return SOCKET_ERROR;
    std::optional<sockaddr_in> udp;
    if (auto known = socket.learned.find(to); known != socket.learned.end()) udp = known->second;
    // A learned endpoint wins over the mapping; with neither, the destination is unreachable.
    if (!udp) udp = MappedUdpEndpoint(to);
    if (!udp) return Fail(WSAEHOSTUNREACH);
    const SOCKADDR_IPX toAddress = ToSockaddr(to);
    const SOCKADDR_IPX fromAddress = ToSockaddr(*socket.bound);
    unsigned char datagram[MFP_IPX_HEADER_SIZE + kMaxPayload];
    // len of at most kMaxPayload and a buffer of header plus kMaxPayload meet every condition
    // MfpIpxFrame checks.
    const int total = MfpIpxFrame(&toAddress, &fromAddress, buf, len, datagram, sizeof datagram);
    datagram[5] = socket.packetType;
    // A short send counts as a failure.
    if (::sendto(socket.fd, datagram, static_cast<size_t>(total), 0, reinterpret_cast<const sockaddr *>(&*udp),
                 sizeof *udp) != total)
        return Fail(WSAENETDOWN);
    SetLastError(0);
    return len;
}

int ReceiveLocked(IpxSocket &socket, char *buf, int len, sockaddr *from, int *fromlen)
{
    if (!socket.bound) return Fail(WSAEINVAL);
    if (buf == nullptr || len < 0) return Fail(WSAEFAULT);
    if (from != nullptr && (fromlen == nullptr || *fromlen < static_cast<int>(sizeof(SOCKADDR_IPX))))
        return Fail(WSAEFAULT);
    using Clock = std::chrono::steady_clock;
    // The socket's mutex stays held while waiting, so other calls on this socket wait until the
    // receive ends.
    const bool bounded = socket.receiveTimeoutMs != 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(socket.receiveTimeoutMs);
    for (;;) {
        int waitMs = -1;
        if (bounded) {
            // Rounding up turns 0.3 ms left into 1 rather than 0, so poll is not asked for a zero
            // wait before the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return Fail(WSAETIMEDOUT);
            waitMs = static_cast<int>(left);
        }
        pollfd ready{socket.fd, POLLIN, 0};
        const int polled = poll(&ready, 1, waitMs);
        if (polled < 0 && errno != EINTR) return Fail(WSAENETDOWN);
        // A poll timeout or EINTR loops back, where the deadline is checked again.
        if (polled <= 0) continue;
        // 64 KiB holds any UDP datagram, so recvfrom never truncates one.
        unsigned char datagram[65536];
        sockaddr_in sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t got =
            ::recvfrom(socket.fd, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr *>(&sender), &senderLength);
        if (got < 0) continue;
        SOCKADDR_IPX toAddress, fromAddress;
        const unsigned char *payload = nullptr;
        const int size = MfpIpxUnframe(datagram, static_cast<int>(got), &toAddress, &fromAddress, &payload);
        if (size < 0 || sender.sin_family != AF_INET) continue;  // not an IPX datagram
        const IpxEndpoint source = FromSockaddr(fromAddress);
        // Datagrams addressed to another socket number are dropped.
        if (FromSockaddr(toAddress).socket != socket.bound->socket) continue;
        if (socket.peer && !(source == *socket.peer)) continue;  // a connected socket hears its peer only
        // Remembers the sender's UDP endpoint so replies can reach it without a mapping entry.
        socket.learned[source] = sender;
        // A payload larger than buf is cut: 100 bytes into a 60-byte buffer copies 60, still
        // reports the source, then fails with WSAEMSGSIZE, and the rest is gone since recvfrom
        // consumed it.
        std::memcpy(buf, payload, static_cast<size_t>(std::min(size, len)));
        if (from != nullptr) {
            std::memcpy(from, &fromAddress, sizeof fromAddress);
            *fromlen = sizeof fromAddress;
        }
        if (size > len) return Fail(WSAEMSGSIZE);
        SetLastError(0);
        return size;
    }
}

}  // namespace

MFPAPI SOCKET WsaSocket(int af, int type, int protocol)
{
    return mfpcommon::CallAtBoundary(INVALID_SOCKET, [&]() -> SOCKET {
        // IPX sockets exist only while a local IPX address is configured.
        if (af != AF_IPX || !LocalIpxAddress()) return Fail(WSAEAFNOSUPPORT), INVALID_SOCKET;
        if (type != SOCK_DGRAM) return Fail(WSAESOCKTNOSUPPORT), INVALID_SOCKET;
        // protocol 0 or NSPROTO_IPX plus 0 to 255 is accepted; the offset becomes the packet type,
        // so NSPROTO_IPX + 17 sends type 17.
        if (protocol != 0 && (protocol < NSPROTO_IPX || protocol > NSPROTO_IPX + 255))
            return Fail(WSAEPROTONOSUPPORT), INVALID_SOCKET;
        auto socket = std::make_shared<IpxSocket>();
        socket->fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (socket->fd < 0) return Fail(WSAENOBUFS), INVALID_SOCKET;
        socket->packetType = protocol == 0 ? 4 : static_cast<uint8_t>(protocol - NSPROTO_IPX);
        std::lock_guard lock(tableMutex);
        const SOCKET id = nextSocket;
        nextSocket += 4;
        table[id] = socket;
        SetLastError(0);
        return id;
    });
}

MFPAPI int WsaBind(SOCKET s, const struct sockaddr *name, int namelen)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        IpxEndpoint wanted;
        if (!ReadIpxName(name, namelen, wanted)) return Fail(WSAEFAULT);
        std::lock_guard lock(socket->mutex);
        return BindLocked(*socket, wanted);
    });
}

MFPAPI int WsaConnect(SOCKET s, const struct sockaddr *name, int namelen)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        IpxEndpoint peer;
        if (!ReadIpxName(name, namelen, peer)) return Fail(WSAEFAULT);
        std::lock_guard lock(socket->mutex);
        // Connecting binds to a dynamic number if needed and only records the peer, which then
        // filters what ReceiveLocked accepts; no UDP connect is made.
        if (!socket->bound && BindLocked(*socket, IpxEndpoint{}) != 0) return SOCKET_ERROR;
        socket->peer = peer;
        SetLastError(0);
        return 0;
    });
}

MFPAPI int WsaSend(SOCKET s, const char *buf, int len, int)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        std::lock_guard lock(socket->mutex);
        if (!socket->peer) return Fail(WSAENOTCONN);
        return SendLocked(*socket, buf, len, *socket->peer);
    });
}

MFPAPI int WsaSendTo(SOCKET s, const char *buf, int len, int, const struct sockaddr *to, int tolen)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        std::lock_guard lock(socket->mutex);
        IpxEndpoint destination;
        // A null destination falls back to the connected peer.
        if (to == nullptr) {
            if (!socket->peer) return Fail(WSAEDESTADDRREQ);
            destination = *socket->peer;
        } else if (!ReadIpxName(to, tolen, destination)) {
            return Fail(WSAEFAULT);
        }
        return SendLocked(*socket, buf, len, destination);
    });
}

// Receives without reporting the source address.
MFPAPI int WsaRecv(SOCKET s, char *buf, int len, int) { return WsaRecvFrom(s, buf, len, 0, nullptr, nullptr); }

MFPAPI int WsaRecvFrom(SOCKET s, char *buf, int len, int, struct sockaddr *from, int *fromlen)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        std::lock_guard lock(socket->mutex);
        return ReceiveLocked(*socket, buf, len, from, fromlen);
    });
}

MFPAPI int WsaSetSockOpt(SOCKET s, int level, int optname, const char *optval, int optlen)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        // Both Winsock and native constants are accepted, and only the receive timeout is
        // supported, as a DWORD of milliseconds.
        const bool socketLevel = level == WSA_SOL_SOCKET || level == SOL_SOCKET;
        const bool receiveTimeout = optname == WSA_SO_RCVTIMEO || optname == SO_RCVTIMEO;
        if (!socketLevel || !receiveTimeout) return Fail(WSAEOPNOTSUPP);
        if (optval == nullptr || optlen < static_cast<int>(sizeof(DWORD))) return Fail(WSAEFAULT);
        std::lock_guard lock(socket->mutex);
        std::memcpy(&socket->receiveTimeoutMs, optval, sizeof(DWORD));
        SetLastError(0);
        return 0;
    });
}

MFPAPI int WsaGetSockName(SOCKET s, struct sockaddr *name, int *namelen)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        const std::shared_ptr<IpxSocket> socket = Find(s);
        if (!socket) return Fail(WSAENOTSOCK);
        if (name == nullptr || namelen == nullptr || *namelen < static_cast<int>(sizeof(SOCKADDR_IPX)))
            return Fail(WSAEFAULT);
        std::lock_guard lock(socket->mutex);
        // An unbound socket has no name yet.
        if (!socket->bound) return Fail(WSAEINVAL);
        const SOCKADDR_IPX address = ToSockaddr(*socket->bound);
        std::memcpy(name, &address, sizeof address);
        *namelen = sizeof address;
        return 0;
    });
}

MFPAPI int closesocket(SOCKET s)
{
    return mfpcommon::CallAtBoundary(SOCKET_ERROR, [&] {
        std::shared_ptr<IpxSocket> socket;
        {
            // Removal happens under tableMutex; the UDP socket closes when the last shared_ptr
            // goes, so a call still holding one keeps it open.
            std::lock_guard lock(tableMutex);
            auto found = table.find(s);
            if (found == table.end()) return Fail(WSAENOTSOCK);
            socket = found->second;
            table.erase(found);
        }
        // bound is set whenever mappingWritten is, since BindLocked sets both on the same success
        // path.
        if (socket->mappingWritten) RemoveMapping(*socket->bound);
        return 0;
    });
}

MFPAPI BOOL MfpIpxLocalAddress(SOCKADDR_IPX *address)
{
    return mfpcommon::CallAtBoundary(FALSE, [&] {
        const std::optional<IpxEndpoint> local = LocalIpxAddress();
        // FALSE when IPX is not configured or address is null.
        if (!local || address == nullptr) return FALSE;
        *address = ToSockaddr(*local);
        return TRUE;
    });
}

MFPAPI BOOL MfpIpxUdpEndpoint(const SOCKADDR_IPX *address, char *endpoint, DWORD size)
{
    return mfpcommon::CallAtBoundary(FALSE, [&] {
        if (address == nullptr || endpoint == nullptr || size == 0) return FALSE;
        const std::optional<sockaddr_in> udp = MappedUdpEndpoint(FromSockaddr(*address));
        if (!udp) return FALSE;
        const std::string text = FormatUdpEndpoint(*udp);
        // The text plus terminator must fit in size, otherwise nothing is written.
        if (text.size() >= size) return FALSE;
        std::memcpy(endpoint, text.c_str(), text.size() + 1);
        return TRUE;
    });
}
