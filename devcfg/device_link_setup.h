// Pointing a device link at a device address: the target's address and the transport rule of
// the configuration retrieval.
#pragma once

#include "address/device_link.h"

namespace mfpdevcfg {

// The target's address from the address text (automatic type, a "%" zone cut off).
GenAddress TargetAddress(const char *address);

// The link's transport for the address, the length tested before the IPv6 shape.
void SetLinkTransport(mfpaddress::DeviceLink &link, const char *address);

}  // namespace mfpdevcfg
