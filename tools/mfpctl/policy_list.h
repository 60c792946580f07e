// The device's five policy flags as mfpctl names and shows them (mfpctl policies, mfpctl
// inventory).
#pragma once

#include <span>

namespace mfpctl {

struct Policy {
    const char *name;        // dept-code, user-account, ...
    const char *exportName;  // the export of libmirvale.so that answers it
    const char *label;       // what the flag means, for the terminal
};

std::span<const Policy> Policies();

// "on", "off", "no address" (-1), "no answer" (-5), else "unknown", for a value the export
// returned without a last error.
const char *PolicyState(int value);

}  // namespace mfpctl
