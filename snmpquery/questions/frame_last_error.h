// The last error a device question leaves when the frame stopped before its request.
#pragma once

#include "mirvale.h"
#include "snmpquery/query_frame.h"

namespace mfpquery {

// ERROR_INVALID_PRINTER_NAME (no printer record), ERROR_HOST_UNREACHABLE (no address or no
// target address), ERROR_NOT_SUPPORTED (no usable session); 0 when the frame is ready.
inline DWORD LastErrorOf(FrameStatus status)
{
    switch (status) {
    case FrameStatus::Ready: return 0;
    case FrameStatus::PrinterUnavailable: return ERROR_INVALID_PRINTER_NAME;
    case FrameStatus::AddressUnresolved:
    case FrameStatus::NoTargetAddress: return ERROR_HOST_UNREACHABLE;
    case FrameStatus::SessionsUnusable: return ERROR_NOT_SUPPORTED;
    }
    return ERROR_NOT_SUPPORTED;
}

}  // namespace mfpquery
