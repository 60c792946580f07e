#include "devcfg/device_link_setup.h"

#include <cstring>

#include "address/address_text.h"
#include "address/resolve_device_address.h"

namespace mfpdevcfg {

GenAddress TargetAddress(const char *address)
{
    char text[mfpaddress::kAddressSize] = {};
    mfpaddress::CopyBounded(text, sizeof text, address);
    if (char *zone = std::strchr(text, '%')) *zone = '\0';
    return GenAddress(text, Address::type_auto);
}

void ChooseTransport(mfpaddress::DeviceLink &link, const char *address)
{
    const size_t length = strnlen(address, mfpaddress::kAddressSize);
    link.ipxMode = length >= 16 && length <= 21 ? 1 : 0;
    link.ipv6 = link.ipxMode == 0 && mfpaddress::LooksLikeIPv6(address) ? 1 : 0;
}

}  // namespace mfpdevcfg
