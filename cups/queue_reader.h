// Reading the queues of a CUPS server: one CUPS-Get-Printers request for the attributes the
// sync uses. Classes are left out (they print through their member queues).
#pragma once

#include <string>
#include <vector>

#include "cups_queue.h"

namespace mfpcups {

class CupsConnection;

// Most queues one server may hand out; a longer list is refused rather than cut short.
constexpr size_t kMaxQueues = 10000;

// False with the reason in problem when the server did not answer with a list.
bool ReadCupsQueues(CupsConnection &connection, std::vector<CupsQueue> &queues, std::string &problem);

}  // namespace mfpcups
