// The last error a device question leaves: 0 when every request it sent was answered, else the
// code of the first failure (address/device_read_error.h), or why its query could not send at all.
#pragma once

#include "address/device_read_error.h"
#include "mfpwin.h"
#include "snmpquery/device_query.h"

namespace mfpquery {

// The code for a query that could not send its first request: ERROR_INVALID_PRINTER_NAME when
// there is no such printer, the store's error (ERROR_BADDB, ...) when the printer's record could
// not be read from it, ERROR_HOST_UNREACHABLE without a device address, ERROR_NETWORK_UNREACHABLE
// when no session could be opened; 0 for a ready query.
DWORD QueryOpenError(const DeviceQuery &query, QueryStatus status);

// Sets the thread's last error from the query's first failed request (0 when all were
// answered) and returns value, for the question's return statement.
template <typename Value> Value WithDeviceReadError(const DeviceQuery &query, Value value)
{
    SetLastError(mfpaddress::DeviceReadError(query.FirstFailure()));
    return value;
}

// Sets the last error for a query that did not open and returns value.
template <typename Value> Value WithQueryOpenError(const DeviceQuery &query, QueryStatus status, Value value)
{
    SetLastError(QueryOpenError(query, status));
    return value;
}

}  // namespace mfpquery
