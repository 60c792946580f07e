// The submission records that the job-monitor hand-off leaves, taken (read and deleted) by the
// monitor.
#pragma once

#include <string>
#include <vector>

namespace jobwatch {

struct Submission {
    std::string id;
    std::string printer;
    std::string address;
};

// Every complete record below the current user's "Submissions" key, each deleted once read. A
// record without "Printer" is still being written (its "Address" comes first) and is left for
// the next pass.
std::vector<Submission> TakeSubmissions();

}  // namespace jobwatch
