// The device one series of reads talks to, and the two request routines the configuration
// retrieval and the profile questions ask each device object through. Each request opens its own
// socket bracket and pair of sessions (UDP, IPX) and closes them again before it returns.
#pragma once

#include <cstddef>

#include "address/snmp_classes.h"
#include "mfpwin.h"

namespace mfpaddress {

inline constexpr size_t kDeviceTextSize = 260;

struct DeviceLink {
    CTarget target;
    int ipxMode = 0;  // 1: try the IPX session first, then UDP
    int ipv6 = 0;     // 1: bind the UDP session to IPv6
    // Set when a request got no answer on any transport tried. A device that stopped
    // answering would otherwise cost a full timeout per remaining object (minutes for a whole
    // retrieval); later requests on the link are not sent and count as unanswered.
    bool silent = false;
    // Status of the last request sent on the link (SNMP_CLASS_SUCCESS when the device answered,
    // whether or not the value was usable); SNMP_CLASS_ERROR when nothing could be sent.
    int lastStatus = SNMP_CLASS_ERROR;
    // Reads that stored a value, and why the first read that stored nothing did not (0: none
    // failed), so a retrieval can tell a record filled from the device from one left as it was.
    int stored = 0;
    DWORD firstReadError = 0;
};

// The object is baseOid, then ".first" unless first is -1, then ".second" unless second is -1.
// Both return 1 when the device answered and the value was stored (an integer of the int family;
// an octet string, cut to the buffer, zero-terminated), 0 otherwise with the output untouched.
int ReadDeviceInteger(DeviceLink &link, const char *baseOid, int first, int second, long &value);
int ReadDeviceText(DeviceLink &link, const char *baseOid, int first, int second, char (&text)[kDeviceTextSize]);

// Why the link's last read stored nothing, as the device questions tell it: the device read
// error of its status, ERROR_INVALID_DATA when the device answered with a value of another kind.
DWORD LastReadError(const DeviceLink &link);

}  // namespace mfpaddress
