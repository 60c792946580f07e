// The last error a device question leaves: 0 when every request it sent was answered, else the
// code of the first failure (address/device_read_error.h), or why its frame could not send at all.
#pragma once

#include "address/device_read_error.h"
#include "mfpwin.h"
#include "snmpquery/device_query.h"

namespace mfpquery {

// The code for a frame that could not send its first request: ERROR_INVALID_PRINTER_NAME when
// there is no such printer, the store's error (ERROR_BADDB, ...) when the printer's record could
// not be read from it, ERROR_HOST_UNREACHABLE without a device address, ERROR_NETWORK_UNREACHABLE
// when no session could be opened; 0 for a ready frame.
DWORD FrameOpenError(const DeviceQuery &frame, QueryStatus status);

// Sets the thread's last error from the frame's first failed request (0 when all were
// answered) and returns value, for the question's return statement.
template <typename Value> Value WithDeviceReadError(const DeviceQuery &frame, Value value)
{
    SetLastError(mfpaddress::DeviceReadError(frame.FirstFailure()));
    return value;
}

// Sets the last error for a frame that did not open and returns value.
template <typename Value> Value WithFrameOpenError(const DeviceQuery &frame, QueryStatus status, Value value)
{
    SetLastError(FrameOpenError(frame, status));
    return value;
}

}  // namespace mfpquery
