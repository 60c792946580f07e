/*
 * Picks the IPX mode flag and the IPv6 binding for a device address text from its length and its
 * shape, with the tests in either order.
 */
#include "address/transport_choice.h"

#include <cstring>

#include "address/address_text.h"

namespace mfpaddress {

bool HasIpxLength(size_t length) { return length >= 16 && length <= 21; }

TransportChoice ChooseTransport(const char *address, TransportOrder order)
{
    const char *text = address != nullptr ? address : "";
    // A null address counts as empty, which gives IPv4 UDP in both orders.
    const bool ipxLength = HasIpxLength(strnlen(text, kAddressSize));
    const bool ipv6Shape = LooksLikeIPv6(text);
    // For example, an 18-character IPv6 literal gives ipxMode 1 and no IPv6 here; under ShapeFirst
    // it gives ipxMode 0 and IPv6.
    if (order == TransportOrder::LengthFirst) return {ipxLength ? 1 : 0, !ipxLength && ipv6Shape};
    return {!ipv6Shape && ipxLength ? 1 : 0, ipv6Shape};
}

}  // namespace mfpaddress
