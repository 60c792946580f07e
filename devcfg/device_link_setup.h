// Pointing a device link at a device address: the target's address and the transport rule of
// the configuration retrieval.
#pragma once

#include "address/device_link.h"

namespace mfpdevcfg {

// The target's address from the address text (automatic type, a "%" zone cut off).
GenAddress TargetAddress(const char *address);

// Length first: 16 to 21 characters is an IPX address, then the IPv6 shape.
void ChooseTransport(mfpaddress::DeviceLink &link, const char *address);

}  // namespace mfpdevcfg
