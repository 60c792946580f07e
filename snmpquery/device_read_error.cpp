/*
 * Turns an SNMP request status, or the status of an Open that did not reach Ready, into the
 * Windows error code a question leaves as the thread's last error.
 */
#include "snmpquery/device_read_error.h"

namespace mfpquery {

DWORD DeviceReadError(int requestStatus)
{
    switch (requestStatus) {
    case SNMP_CLASS_SUCCESS: return ERROR_SUCCESS;
    case SNMP_CLASS_TIMEOUT: return ERROR_TIMEOUT;
    case SNMP_ERROR_NO_SUCH_NAME:
    case SNMP_CLASS_NO_SUCH_OBJECT:
    case SNMP_CLASS_NO_SUCH_INSTANCE:
    case SNMP_CLASS_END_OF_MIB_VIEW: return ERROR_NOT_FOUND;
    case SNMP_CLASS_INVALID:
    case SNMP_CLASS_BAD_RESPONSE: return ERROR_INVALID_DATA;
    }
    // A positive status not listed above is taken as an error status the device answered with; any
    // other negative status counts as the request not getting through.
    if (requestStatus > 0) return ERROR_BAD_NET_RESP;
    return ERROR_NETWORK_UNREACHABLE;
}

DWORD FrameOpenError(const DeviceQuery &frame, QueryStatus status)
{
    switch (status) {
    case QueryStatus::Ready: return ERROR_SUCCESS;
    case QueryStatus::PrinterUnavailable: {
        // A store that cannot be read is told as such; anything else means no such printer.
        const DWORD error = frame.PrinterReadError();
        // Only these five read errors pass through; any other code, zero included, becomes
        // ERROR_INVALID_PRINTER_NAME.
        const bool storeFailed = error == ERROR_BADDB || error == ERROR_CANTOPEN || error == ERROR_CANTREAD ||
                                 error == ERROR_ACCESS_DENIED || error == ERROR_NOT_ENOUGH_MEMORY;
        return storeFailed ? error : ERROR_INVALID_PRINTER_NAME;
    }
    case QueryStatus::AddressUnresolved:
    case QueryStatus::NoTargetAddress: return ERROR_HOST_UNREACHABLE;
    case QueryStatus::SessionsUnusable: return ERROR_NETWORK_UNREACHABLE;
    }
    // Reached only for a value outside the enum.
    return ERROR_NETWORK_UNREACHABLE;
}

}  // namespace mfpquery
