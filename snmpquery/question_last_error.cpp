#include "snmpquery/question_last_error.h"

namespace mfpquery {

DWORD QueryOpenError(const DeviceQuery &query, QueryStatus status)
{
    switch (status) {
    case QueryStatus::Ready: return ERROR_SUCCESS;
    case QueryStatus::PrinterUnavailable: {
        // A store that cannot be read is told as such; anything else means no such printer.
        const DWORD error = query.PrinterReadError();
        const bool storeFailed = error == ERROR_BADDB || error == ERROR_CANTOPEN || error == ERROR_CANTREAD ||
                                 error == ERROR_ACCESS_DENIED || error == ERROR_NOT_ENOUGH_MEMORY;
        return storeFailed ? error : ERROR_INVALID_PRINTER_NAME;
    }
    case QueryStatus::AddressUnresolved:
    case QueryStatus::NoTargetAddress: return ERROR_HOST_UNREACHABLE;
    case QueryStatus::SessionsUnusable: return ERROR_NETWORK_UNREACHABLE;
    }
    return ERROR_NETWORK_UNREACHABLE;
}

}  // namespace mfpquery
