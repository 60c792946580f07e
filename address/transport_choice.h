// Which transport a device address asks for: IPv6-like texts bind the UDP session to IPv6,
// texts of 16 to 21 characters (an IPX address is 21) select IPX, everything else UDP over IPv4.
#pragma once

namespace mfpaddress {

struct TransportChoice {
    int ipxMode;  // the value for the IPX mode flag
    bool ipv6;    // bind the UDP session to IPv6
};

TransportChoice ChooseTransport(const char *address);

}  // namespace mfpaddress
