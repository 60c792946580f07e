// The last error a device question leaves when a value it returns comes from a failed or missing
// device read (a question whose device answered clears the last error instead).
#pragma once

#include "mfpwin.h"
#include "snmpquery/query_frame.h"

#ifndef ERROR_BAD_NET_RESP
#define ERROR_BAD_NET_RESP 58L
#endif
#ifndef ERROR_NETWORK_UNREACHABLE
#define ERROR_NETWORK_UNREACHABLE 1231L
#endif
#ifndef ERROR_HOST_UNREACHABLE
#define ERROR_HOST_UNREACHABLE 1232L
#endif

namespace mfpquery {

// The printer could not be read (ERROR_INVALID_PRINTER_NAME), its address not resolved
// (ERROR_HOST_UNREACHABLE), or no session opened (ERROR_NETWORK_UNREACHABLE).
DWORD FrameFailureError(FrameStatus status);
// A request that failed: ERROR_TIMEOUT when nothing answered, ERROR_BAD_NET_RESP otherwise.
DWORD RequestFailureError(int snmpStatus);

}  // namespace mfpquery
