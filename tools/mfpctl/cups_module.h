// The CUPS commands live in a module of their own (lib/libmfpctlcups.so) that only "mfpctl cups"
// loads, so no other command pays for loading libcups and the libraries it brings.
#pragma once

#include <string>

namespace mfpctl {

struct CupsRequest {
    bool watch = false;  // "cups watch"; else "cups sync"
    std::string server;  // empty: the server libcups finds
    bool dryRun = false;
    bool json = false;
};

// The module's entry, exported as "MfpctlCups": runs the command, returns the exit code.
using CupsEntry = int (*)(const CupsRequest &request);

}  // namespace mfpctl
