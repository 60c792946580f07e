// The request routines of the advanced-profile question: each object is asked with sessions of
// its own, on the target and transport the question's frame chose.
#pragma once

#include <cstddef>

#include "address/snmp_classes.h"

namespace mfpquery {

inline constexpr size_t kProfileTextSize = 260;

struct ProfileDevice {
    const CTarget &target;
    int ipxMode;  // 1: IPX first, then UDP
    bool ipv6;    // bind the UDP session to IPv6
};

// 1 when the device answered and the value was stored (text cut to 259 characters and
// terminated), 0 otherwise with the output untouched.
int ReadProfileText(const ProfileDevice &device, const char *object, char (&text)[kProfileTextSize]);
int ReadProfileInteger(const ProfileDevice &device, const char *object, int &value);

}  // namespace mfpquery
