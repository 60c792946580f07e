/*
 * Sets a device link's target from address text, with any '%' zone removed before parsing, and its
 * IPX mode and IPv6 flag from ChooseTransport's length-first rule.
 */
#include "devcfg/device_link_setup.h"

#include <cstring>

#include "address/address_text.h"
#include "address/resolve_device_address.h"
#include "address/transport_choice.h"
#include "common/bounded_copy.h"

namespace mfpdevcfg {

GenAddress TargetAddress(const char *address)
{
    char text[mfpaddress::kAddressSize] = {};
    mfpcommon::CopyTextBounded(text, sizeof text, address);
    if (char *zone = std::strchr(text, '%')) *zone = '\0';
    return GenAddress(text, Address::type_auto);
}

void SetLinkTransport(mfpaddress::DeviceLink &link, const char *address)
{
    const mfpaddress::TransportChoice choice =
        mfpaddress::ChooseTransport(address, mfpaddress::TransportOrder::LengthFirst);
    link.ipxMode = choice.ipxMode;
    link.ipv6 = choice.ipv6 ? 1 : 0;
}

}  // namespace mfpdevcfg
