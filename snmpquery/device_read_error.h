// The last error a device question leaves: 0 when every request it sent was answered, else the
// code of the first failure, so a caller can tell an answer from a value that stands in for one.
#pragma once

#include "mfpwin.h"
#include "snmpquery/device_query.h"

namespace mfpquery {

// The code for a request's status: 0 for success; ERROR_TIMEOUT when no answer came;
// ERROR_NOT_FOUND when the device does not have the object (noSuchName or an SNMPv2c
// exception); ERROR_BAD_NET_RESP for any other error status; ERROR_INVALID_DATA for an answer
// that does not fit the request; ERROR_NETWORK_UNREACHABLE when the request could not be sent.
DWORD DeviceReadError(int requestStatus);

// The code for a frame that could not send its first request: ERROR_INVALID_PRINTER_NAME when
// there is no such printer, the store's error (ERROR_BADDB, ...) when the printer's record could
// not be read from it, ERROR_HOST_UNREACHABLE without a device address, ERROR_NETWORK_UNREACHABLE
// when no session could be opened; 0 for a ready frame.
DWORD FrameOpenError(const DeviceQuery &frame, QueryStatus status);

// Sets the thread's last error from the frame's first failed request (0 when all were
// answered) and returns value, for the question's return statement.
template <typename Value> Value WithDeviceReadError(const DeviceQuery &frame, Value value)
{
    SetLastError(DeviceReadError(frame.FirstFailure()));
    return value;
}

// Sets the last error for a frame that did not open and returns value.
template <typename Value> Value WithFrameOpenError(const DeviceQuery &frame, QueryStatus status, Value value)
{
    SetLastError(FrameOpenError(frame, status));
    return value;
}

}  // namespace mfpquery
