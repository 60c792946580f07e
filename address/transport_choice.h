// Which transport a device address asks for. An IPX address text is 16 to 21 characters long (21
// as the SNMP layer writes it); an IPv6-like text (two colons or two hyphens) binds the UDP
// session to IPv6; everything else is UDP over IPv4. The device queries test the IPv6 shape
// first; the address check and the configuration retrieval test the length first, so there a
// 16-to-21-character IPv6 literal is tried over IPX.
#pragma once

#include <cstddef>

namespace mfpaddress {

struct TransportChoice {
    int ipxMode;  // the value for the IPX mode flag
    bool ipv6;    // bind the UDP session to IPv6
};

enum class TransportOrder {
    ShapeFirst,   // an IPv6-like text is IPv6 whatever its length
    LengthFirst,  // a text of IPX length is IPX whatever its shape
};

TransportChoice ChooseTransport(const char *address, TransportOrder order = TransportOrder::ShapeFirst);

// Whether a text of this length can be an IPX address (16 to 21 characters).
bool HasIpxLength(size_t length);

}  // namespace mfpaddress
