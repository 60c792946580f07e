// The IPX header that leads every datagram on the loopback carrier: checksum 0xFFFF, length
// (header and data), transport control 0, packet type 4, then destination and source as network
// (4 bytes), node (6 bytes) and socket (2 bytes, network order).
#include <arpa/inet.h>

#include <cstring>

#include "common/c_boundary.h"
#include "mfpwin/winsock.h"

namespace {

// Writes 12 bytes: network, node, then the socket exactly as stored, which SOCKADDR_IPX already
// keeps in network order.
void PutAddress(unsigned char *at, const SOCKADDR_IPX &address)
{
    std::memcpy(at, address.sa_netnum, 4);
    std::memcpy(at + 4, address.sa_nodenum, 6);
    std::memcpy(at + 10, &address.sa_socket, 2);
}

void GetAddress(const unsigned char *at, SOCKADDR_IPX &address)
{
    // The whole address is zeroed first so fields the header lacks end up zero.
    address = SOCKADDR_IPX{};
    address.sa_family = AF_IPX;
    std::memcpy(address.sa_netnum, at, 4);
    std::memcpy(address.sa_nodenum, at + 4, 6);
    std::memcpy(&address.sa_socket, at + 10, 2);
}

}  // namespace

MFPAPI int MfpIpxFrame(const SOCKADDR_IPX *to, const SOCKADDR_IPX *from, const void *payload, int length, void *out,
                       int outSize)
{
    return mfpcommon::CallAtBoundary(-1, [&] {
        // The length limit keeps header plus data within the 16-bit length field, and outSize must
        // hold both.
        if (to == nullptr || from == nullptr || out == nullptr || length < 0 || (payload == nullptr && length > 0) ||
            length > 0xFFFF - MFP_IPX_HEADER_SIZE || outSize < MFP_IPX_HEADER_SIZE + length)
            return -1;
        auto *bytes = static_cast<unsigned char *>(out);
        // 0xFFFF reads the same in either byte order, so it needs no htons.
        const uint16_t checksum = 0xFFFF;
        const uint16_t total = htons(static_cast<uint16_t>(MFP_IPX_HEADER_SIZE + length));
        std::memcpy(bytes, &checksum, 2);
        std::memcpy(bytes + 2, &total, 2);
        bytes[4] = 0;
        // Transport control 0 and packet type 4; SendLocked later overwrites byte 5 with the
        // socket's own type.
        bytes[5] = 4;
        PutAddress(bytes + 6, *to);
        PutAddress(bytes + 18, *from);
        if (length > 0) std::memcpy(bytes + MFP_IPX_HEADER_SIZE, payload, static_cast<size_t>(length));
        return MFP_IPX_HEADER_SIZE + length;
    });
}

MFPAPI int MfpIpxUnframe(const void *datagram, int length, SOCKADDR_IPX *to, SOCKADDR_IPX *from,
                         const unsigned char **payload)
{
    return mfpcommon::CallAtBoundary(-1, [&] {
        if (datagram == nullptr || length < MFP_IPX_HEADER_SIZE) return -1;
        const auto *bytes = static_cast<const unsigned char *>(datagram);
        uint16_t total = 0;
        std::memcpy(&total, bytes + 2, 2);
        // Accepts only a 0xFFFF checksum and a length field equal to the bytes received; transport
        // control and packet type go unchecked.
        if (bytes[0] != 0xFF || bytes[1] != 0xFF || ntohs(total) != length) return -1;
        if (to != nullptr) GetAddress(bytes + 6, *to);
        if (from != nullptr) GetAddress(bytes + 18, *from);
        // payload points into datagram itself, so it is valid only as long as that buffer.
        if (payload != nullptr) *payload = bytes + MFP_IPX_HEADER_SIZE;
        return length - MFP_IPX_HEADER_SIZE;
    });
}
