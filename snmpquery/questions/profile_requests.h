// The request routines of the advanced-profile question: each object is asked with sessions of
// its own, on the target and transport the question's query chose.
#pragma once

#include <cstddef>

#include "address/snmp_classes.h"
#include "mfpwin.h"

namespace mfpquery {

inline constexpr size_t kProfileTextSize = 260;

struct ProfileDevice {
    const CTarget &target;
    int ipxMode;  // 1: IPX first, then UDP
    bool ipv6;    // bind the UDP session to IPv6

    // What the question has seen of the device so far. A request that times out costs its
    // timeout and the question goes on, but a device that has not answered anything yet, or has
    // just missed a request, is taken as silent after it misses one: the later requests are not
    // sent and fail at once, so a silent device costs one timeout, not one per object.
    bool answeredOnce = false;
    bool lastTimedOut = false;
    bool silent = false;
    // Why the last failed request failed, as the device questions tell it (ERROR_TIMEOUT also
    // for a request not sent to a silent device; ERROR_INVALID_DATA for a value of another kind).
    DWORD lastFailure = 0;
};

// 1 when the device answered and the value was stored (text cut to 259 characters and
// terminated), 0 otherwise with the output untouched and device.lastFailure set.
int ReadProfileText(ProfileDevice &device, const char *object, char (&text)[kProfileTextSize]);
int ReadProfileInteger(ProfileDevice &device, const char *object, int &value);

}  // namespace mfpquery
