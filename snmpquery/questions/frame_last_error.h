// The last error a device question leaves when the frame stopped before its request.
#pragma once

#include "mirvale.h"
#include "snmpquery/device_query.h"

namespace mfpquery {

// ERROR_INVALID_PRINTER_NAME (no printer record), ERROR_HOST_UNREACHABLE (no address or no
// target address), ERROR_NOT_SUPPORTED (no usable session); 0 when the frame is ready.
inline DWORD LastErrorOf(QueryStatus status)
{
    switch (status) {
    case QueryStatus::Ready: return 0;
    case QueryStatus::PrinterUnavailable: return ERROR_INVALID_PRINTER_NAME;
    case QueryStatus::AddressUnresolved:
    case QueryStatus::NoTargetAddress: return ERROR_HOST_UNREACHABLE;
    case QueryStatus::SessionsUnusable: return ERROR_NOT_SUPPORTED;
    }
    return ERROR_NOT_SUPPORTED;
}

}  // namespace mfpquery
