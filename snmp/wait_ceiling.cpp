/*
 * Clamps each target's timeout and retry count to environment ceilings, which are parsed into a
 * function-local static on first use.
 */
#include "snmp/wait_ceiling.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace mfpsnmp {

namespace {

std::optional<long> Ceiling(const char *name, long lowest, long highest)
{
    const char *text = std::getenv(name);
    if (text == nullptr || *text == '\0') return std::nullopt;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Any trailing character or out-of-range value drops the ceiling: "500ms", or "0" for the
    // timeout, leaves it unset.
    if (*end != '\0' || value < lowest || value > highest) return std::nullopt;
    return value;
}

struct Ceilings {
    std::optional<long> timeout = Ceiling("MFP_SNMP_TIMEOUT", 1, 360000);
    std::optional<long> retries = Ceiling("MFP_SNMP_RETRIES", 0, 100);
};

}  // namespace

WaitSettings EffectiveWait(const SnmpTarget &target)
{
    static const Ceilings ceilings;
    WaitSettings wait{target.get_timeout(), target.get_retry()};
    // A target with timeout 300 under a ceiling of 100 is sent with 100; one with 50 keeps 50.
    if (ceilings.timeout) wait.timeout = std::min(wait.timeout, static_cast<unsigned long>(*ceilings.timeout));
    if (ceilings.retries) wait.retries = std::min(wait.retries, static_cast<int>(*ceilings.retries));
    return wait;
}

}  // namespace mfpsnmp
