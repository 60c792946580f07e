// The last error a failed device request leaves, shared by every caller that reads a device (the
// device questions, the configuration retrieval, the tab papers): 0 for an answer, else a code
// that tells why no value came, so a caller can tell an answer from a value that stands in for one.
#pragma once

#include "mfpwin.h"

namespace mfpaddress {

// Rows a table walk reads at most. The device's tables are far smaller (its document boxes, its
// tab papers, the SAP services); an agent that keeps answering inside a column, every answer
// advancing, would otherwise keep the walk (and the memory it fills) going for ever.
inline constexpr int kWalkRowsMax = 1000;
// The status of a walk stopped at that bound: the table still went on after kWalkRowsMax rows.
inline constexpr int kWalkRowBoundReached = -1000;

// The code for a request's status: 0 for success; ERROR_TIMEOUT when no answer came;
// ERROR_NOT_FOUND when the device does not have the object (noSuchName or an SNMPv2c
// exception); ERROR_BAD_NET_RESP for any other error status; ERROR_INVALID_DATA for an answer
// that does not fit the request; ERROR_MORE_DATA for a table walk stopped at its row bound;
// ERROR_NETWORK_UNREACHABLE when the request could not be sent.
DWORD DeviceReadError(int requestStatus);

}  // namespace mfpaddress
