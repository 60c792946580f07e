/*
 * Keeps the IPX mode flag in a thread_local int that starts at 0 on each thread.
 */
#include "address/ipx_mode.h"

namespace mfpaddress {

static thread_local int ipxMode = 0;

int IpxModeFlag() { return ipxMode; }
void SetIpxModeFlag(int mode) { ipxMode = mode; }

}  // namespace mfpaddress
