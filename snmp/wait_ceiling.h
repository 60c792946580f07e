// How long a request may wait, shortened for tests and diagnostics. MFP_SNMP_TIMEOUT (hundredths
// of a second per attempt, 1..360000) and MFP_SNMP_RETRIES (retries after the first attempt,
// 0..100) are ceilings read once per process: a target asking for more is sent with the ceiling,
// one asking for less keeps its own setting, and every target still reports what was set on it.
// Unset or not a number in range, a ceiling does not apply; by default nothing is shortened.
#pragma once

#include "snmp/target.h"

namespace mfpsnmp {

struct WaitSettings {
    unsigned long timeout;  // hundredths of a second per attempt
    int retries;
};

// The timeout and retry count a request to target is sent with.
WaitSettings EffectiveWait(const SnmpTarget &target);

}  // namespace mfpsnmp
